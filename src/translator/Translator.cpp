/*
 * Runs the whole job in a fixed order: read the tags, list and read the files to search, look up
 * the tags in them, then write the template. The steps hand data on through the members tags_,
 * layouts_ and sources_, so each needs the ones before it. Only a tag file that can't be opened or
 * holds no accepted tag stops the run. A layout or source that can't be opened is reported on the
 * console and searched as an empty one.
 */
#include "Translator.h"
#include "DateText.h"
#include "PotWriter.h"
#include "Progress.h"
#include "References.h"
#include "TextFile.h"

#include <ctime>
#include <filesystem>
#include <fstream>

namespace vl::translator
{
namespace
{
// Base names below data/gui; ListFiles adds ".layout". The order here is the order in which
// layouts appear in a tag's references.
const char* const layoutNames[] = {
    "Common",       "Editor_Help",  "Editor",     "Editor_Main",    "Editor_Options", "Editor_Tools",
    "Editor_Track", "Editor_Utils", "Game_Help",  "Game",           "Game_Main",      "Game_Options",
    "Game_Replay",  "Game_Tweak",   "Game_Utils", "MaterialEditor", "MessageBox",
};
// The game's and the editor's sources sit in a folder per family below their own; a
// family folder that is not there is passed over silently. Deeper folders are not read.
struct SourceFolder
{
    // Folder below src/, with forward slashes, as it also ends up in the references.
    const char* name;
    // True for a folder that may be missing; for the others a failed listing is reported.
    bool family;
};
const SourceFolder sourceFolders[] = {
    {"game", false},          {"game/app", true},        {"game/app/keys", true},   {"game/camera", true},
    {"game/car", true},       {"game/gui", true},        {"game/gui/career", true}, {"game/gui/help", true},
    {"game/gui/hints", true}, {"game/gui/input", true},  {"game/gui/paint", true},  {"game/gui/tweak", true},
    {"game/hud", true},       {"game/replay", true},     {"game/view", true},       {"editor", false},
    {"editor/app", true},     {"editor/camera", true},   {"editor/checks", true},   {"editor/files", true},
    {"editor/gui", true},     {"editor/keys", true},     {"editor/terrain", true},  {"network", false},
    {"common", false},
};
} // namespace

// LocalePath reads root_, so root_ has to be initialised before log_. Members are initialised in
// the order of their declaration, which must therefore keep root_ ahead of log_.
Translator::Translator(const TranslatorOptions& options, std::ostream& console)
    : root_(options.root), dateText_(options.dateText), console_(console), log_(LocalePath("vl.log"))
{
    if (dateText_.empty()) dateText_ = DateText(std::time(nullptr));
}

void Translator::Run()
{
    console_ << "*** Start ***" << std::endl;
    if (!log_.IsOpen()) console_ << "Can't create: " << LocalePath("vl.log") << std::endl;
    console_ << std::endl << "Date: " << dateText_ << std::endl;
    log_.Line();
    log_.Line("Date: " + dateText_);

    // ShowCounts is reached only after a successful read. Returning here leaves an existing vl.pot
    // untouched, since WriteTemplate is what truncates it.
    if (!ReadTagFile() || !ShowCounts()) return;
    ListFiles();
    ReadLayouts();
    ReadSources();
    FindUses();
    WriteTemplate();
}

bool Translator::ReadTagFile()
{
    const std::string path = TagFilePath();
    console_ << "Reading xml: " << path << std::endl;
    log_.Line("Reading xml: " + path);
    log_.Line();
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        console_ << "Can't open !" << std::endl;
        log_.Line("Can't open !");
        return false;
    }
    // The reader is a temporary because its duplicate tables belong to one pass over one file.
    tags_ = TagFileReader(log_).Read(in);
    return true;
}

bool Translator::ShowCounts()
{
    const auto count = static_cast<std::int32_t>(tags_.entries.size());
    // Normal is what remains after the three name groups: 100 tags with 20 underscores, 10 inputs
    // and 5 tips leave 65.
    const std::int32_t normal = count - tags_.underscores - tags_.inputs - tags_.tips;
    console_ << std::endl
             << "Tags Count: " << count << "   Input: " << tags_.inputs << "  Tips: " << tags_.tips
             << "  _: " << tags_.underscores << "  Normal: " << normal << std::endl
             << std::endl;
    if (count > 0) return true;
    console_ << "No tags !" << std::endl;
    log_.Line("No tags !");
    return false;
}

// Fills layouts_ and sources_ with names only; their lines are read by the next two steps.
void Translator::ListFiles()
{
    console_ << "Listing source dirs" << std::endl;
    for (const char* name : layoutNames) layouts_.push_back({std::string(name) + ".layout", {}, {}});

    const std::string srcRoot = root_ + "src/";
    std::vector<std::string> paths;
    for (const SourceFolder& folder : sourceFolders)
    {
        const std::string path = srcRoot + folder.name;
        std::error_code ec;
        if (folder.family && !std::filesystem::is_directory(path, ec)) continue;
        // The result is not needed: a folder that fails adds no paths, and the listing goes on
        // with the next one.
        ListSourceFiles(path, paths, console_);
    }
    // Cutting off srcRoot makes the references independent of root_: "../../src/game/App.cpp" is
    // opened under that path but written as "src/game/App.cpp".
    for (const auto& path : paths) sources_.push_back({path, "src/" + path.substr(srcRoot.size()), {}});
    console_ << "Source files: " << sources_.size() << "  gui: " << layouts_.size() << std::endl;
}

void Translator::ReadLayouts()
{
    for (auto& layout : layouts_)
    {
        const std::string path = root_ + "data/gui/" + layout.name;
        std::ifstream in(path, std::ios::binary);
        if (!in)
        {
            console_ << "Can't open: " << path << std::endl;
            continue;
        }
        // The reader is given the tag texts, so the tag file must have been read before. The line
        // and path lists of the layout are later indexed together by line number.
        LayoutReader(tags_.texts).Read(in, layout);
    }
}

void Translator::ReadSources()
{
    console_ << std::endl << "Reading source files" << std::endl;
    const int count = static_cast<int>(sources_.size());
    Progress progress(count, '-', console_);
    for (int i = 0; i < count; ++i)
    {
        progress.Step(i);
        if (!ReadLines(sources_[i].path, sources_[i].lines))
            console_ << "Can't open: " << sources_[i].path << std::flush;
    }
    progress.Finish();
}

// Searches every layout and source line once for each tag, so the time grows with tags times
// lines. The files are held in memory to avoid reading them again for each tag.
void Translator::FindUses()
{
    console_ << std::endl << "Searching tags occurrences in sources" << std::endl;
    const int count = static_cast<int>(tags_.entries.size());
    Progress progress(count, '|', console_);
    for (int i = 0; i < count; ++i)
    {
        progress.Step(i);
        auto& entry = tags_.entries[i];
        // The closing brace makes the match exact: the key "#{Tip}" is not found in a line holding
        // "#{TipCar}".
        const std::string key = "#{" + entry.name + "}";
        entry.layoutRefs = LayoutReferences(key, layouts_);
        entry.sourceRefs = SourceReferences(key, sources_);
    }
    progress.Finish();
    // From here on only the finished reference strings in tags_ are needed, so the file contents
    // are dropped. Another search would need the listing and reading steps first.
    layouts_.clear();
    sources_.clear();
}

void Translator::WriteTemplate()
{
    const std::string path = LocalePath("vl.pot");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A failure here is only reported; the run goes on so that End still writes its two lists to
    // the log.
    if (!out) console_ << "Can't create: " << path << std::endl;
    PotWriter writer(out, log_);
    writer.Header(dateText_);
    for (const auto& entry : tags_.entries) writer.Entry(entry);
    // Asked for after the loop, when the writer has been given every entry.
    End(writer.Unused(), writer.Long());
}

void Translator::End(const std::string& unused, const std::string& longRefs)
{
    log_.Line();
    log_.Line("EMPTY tag occurrences for: ");
    log_.Text(unused);
    log_.Line();
    log_.Line("LONG tag occurrences for: ");
    log_.Text(longRefs);
    log_.Line();
    console_ << std::endl << "*** End ***" << std::endl;
}
} // namespace vl::translator
