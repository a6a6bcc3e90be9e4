// Copies the system's DejaVu Sans into the data folder as "DejaVuLGCSans.ttf".
#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: gen_fonts <data folder> <DejaVuSans.ttf>\n";
        return 1;
    }
    const std::filesystem::path out = std::filesystem::path(argv[1]) / "gui" / "DejaVuLGCSans.ttf";
    std::error_code ec;
    // Replaces an earlier copy, so the tool can be run again. The error code overload reports
    // failure without throwing. It creates no folders, so gui must already exist in the data
    // folder.
    std::filesystem::copy_file(argv[2], out, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec)
    {
        std::cerr << "gen_fonts: can't copy " << argv[2] << " to " << out << ": " << ec.message()
                  << " (is fonts-dejavu-core installed?)\n";
        return 1;
    }
    return 0;
}
