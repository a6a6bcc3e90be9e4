#pragma once
#include <string>

// File operations of the editor's track tools and saving. Each catches every file
// system error, logs one line about it and returns false, so the caller can go on.
namespace trackfiles
{
// Copies over the target only once the copy is complete: the target is never
// removed before the copy succeeded. A missing source does nothing (true).
bool FileCopy(const std::string& from, const std::string& to);
// Creates the folder with its parents; an existing folder is no error.
bool DirCreate(const std::string& folder);
// Deletes the file; a missing one is no error, a folder is not deleted (false).
bool FileDelete(const std::string& file);
// Deletes the folder with everything inside; a missing one is no error.
bool DirDelete(const std::string& folder);
// Renames the folder; a missing one does nothing (true).
bool DirRename(const std::string& from, const std::string& to);
} // namespace trackfiles
