// Without libFuzzer: runs the target once over every file of the folders (and
// files) named on the command line; options ("-x=y") are libFuzzer's and ignored.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Weak, so a target without this function still links and its address is then null.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i)
    {
        // Skips options; an argument that is neither a folder nor a regular file is dropped below
        // without a message.
        if (argv[i][0] == '-')
            continue;
        if (fs::is_directory(argv[i]))
        {
            for (auto& e : fs::recursive_directory_iterator(argv[i]))
                if (fs::is_regular_file(e.path()))
                    files.push_back(e.path());
        }
        else if (fs::is_regular_file(argv[i]))
            files.push_back(argv[i]);
    }
    // Directory iteration has no fixed order; sorting runs the files in the same order each time.
    std::sort(files.begin(), files.end());
    for (auto& f : files)
    {
        std::ifstream in(f, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Printed before the call, so after a crash the last such line names the input that caused
        // it.
        std::fprintf(stderr, "running %s\n", f.c_str());
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::fprintf(stderr, "ran %zu inputs\n", files.size());
    return 0;
}
