/*
 * Gives file tests a scratch folder that lives as long as its object, and two helpers that read
 * and write whole files as bytes.
 */
#pragma once
#include <filesystem>
#include <string>
#include <unistd.h>

// A fresh folder under the system temp folder, removed with the object.
class TempDir
{
public:
    // The process id keeps parallel test processes apart; within one process, objects alive
    // together need different tags.
    explicit TempDir(const std::string& tag)
        : path_(std::filesystem::temp_directory_path() / ("vl_" + tag + "_" + std::to_string(getpid())))
    {
        // Clears what an earlier process with the same id may have left.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    const char* c_str() const { return path_.c_str(); }
    std::string str(const std::string& sub = "") const
    {
        return sub.empty() ? path_.string() : (path_ / sub).string();
    }

private:
    std::filesystem::path path_;
};

// A file that can't be opened gives the same empty string as an empty file.
inline std::string ReadAll(const std::string& file)
{
    std::string s;
    if (FILE* f = fopen(file.c_str(), "rb"))
    {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
        fclose(f);
    }
    return s;
}

// Replaces old content; a failed open is silent.
inline void WriteAll(const std::string& file, const std::string& text)
{
    if (FILE* f = fopen(file.c_str(), "wb"))
    {
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
}
