#include "morphmixer/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "host/file_request.h"
#include "morphmixer/grouping.h"
#include "morphmixer/morph_table.h"
#include "morphmixer/scene_data.h"
#include "morphmixer/services.h"
#include "morphmixer/texts.h"
#include "support/owned.h"
#include "support/paths.h"

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace satchel::morphmixer {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kPathSize = 256;
/// The largest grouping fits. What is larger, or endless, is some other file.
constexpr std::size_t kMaxGroupingFileSize = 64 << 20;

void ReportSaveFailure() { ShowMessage(Text<"Can not Open requested file for for Writing">, Text<"Aborting Save">); }

void ReportOpenFailure() { ShowMessage(Text<"Can not Open requested file for for Reading">, Text<"Aborting Load">); }

std::string TxtFileName(const std::string& name) { return name.ends_with(".txt") ? name : name + ".txt"; }

std::optional<std::string> RequestFile(FileRequestType type, const char* title) {
    const auto request = Lookup<FileRequester>(services.lookup);
    if (!request) return std::nullopt;

    char baseName[kPathSize]{};
    char fullName[kPathSize]{};
    FileRequestRecord record{type, 0, title, "", baseName, fullName, kPathSize};
    request(FileRequester::kVersion, &record);
    if (record.result != FileRequestRecord::kChosen || *fullName == '\0') return std::nullopt;
    return type == FileRequestType::Save ? TxtFileName(fullName) : fullName;
}

Owned<std::FILE> OpenFile(const std::string& path, const char* mode) {
    return {fopen_utf8(path.c_str(), mode), [](std::FILE* file) { std::fclose(file); }};
}

bool WriteAndClose(Owned<std::FILE> file, std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), file.Get()) == text.size() && std::fclose(file.Disown()) == 0;
}

/// The bytes that a file opened with mode "w" holds once `text` is written to it.
std::string AsWritten(std::string_view text) {
#ifdef _WIN32
    std::string bytes;
    bytes.reserve(text.size() + static_cast<std::size_t>(std::ranges::count(text, '\n')));
    for (const char c : text) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    return bytes;
#else
    return std::string{text};
#endif
}

bool Seek(std::FILE* file, std::size_t offset) {
#ifdef _WIN32
    return _fseeki64(file, static_cast<__int64>(offset), SEEK_SET) == 0;
#else
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

/// Waits until what was written to an unbuffered file is on the disk. Some failures, such as a network drive's quota,
/// show only here.
bool Sync(std::FILE* file) {
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    // A file that cannot be synchronised, such as a device, has nothing to wait for.
    return fsync(fileno(file)) == 0 || errno == EINVAL;
#endif
}

/// Ends an unbuffered file after `length` bytes.
bool Cut(std::FILE* file, std::size_t length) {
#ifdef _WIN32
    return _chsize_s(_fileno(file), static_cast<__int64>(length)) == 0;
#else
    return ftruncate(fileno(file), static_cast<off_t>(length)) == 0;
#endif
}

bool WriteAt(std::FILE* file, std::size_t offset, std::string_view bytes) {
    return Seek(file, offset) && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && Sync(file);
}

/// Writes `text` over the file at `path` in place, and puts back what it held where that fails. Only the bytes past
/// its old end need new space on the disk, so they go first, while the old text is whole; the bytes that the new text
/// then takes over have their space already, and can be given their old values again.
bool WriteOver(const std::string& path, std::string_view text) {
    const Owned<std::FILE> opened = OpenFile(path, "r+b");
    std::FILE* const file = opened.Get();
    // With no buffer, a write fails where it fails, and nothing is left to be written later.
    if (!file || std::setvbuf(file, nullptr, _IONBF, 0) != 0) return false;

    const std::string bytes = AsWritten(text);
    // What the new bytes take the place of. One byte more tells whether the old file is longer.
    std::string old(bytes.size() + 1, '\0');
    old.resize(std::fread(old.data(), 1, old.size(), file));
    if (std::ferror(file)) return false;
    const bool longer = old.size() > bytes.size();
    if (longer) old.resize(bytes.size());
    const bool grows = old.size() < bytes.size();

    const std::string_view written = bytes;
    if (grows && !WriteAt(file, old.size(), written.substr(old.size()))) {
        std::clearerr(file);
        Cut(file, old.size());
        return false;
    }
    if (WriteAt(file, 0, written.substr(0, old.size())) && (!longer || Cut(file, bytes.size()))) return true;
    std::clearerr(file);
    WriteAt(file, 0, old);
    if (grows) Cut(file, old.size());
    return false;
}

#ifdef _WIN32
/// Here a file has no owner to keep, and its only mode, read-only, cannot be that of a file opened for writing.
Owned<std::FILE> OpenDraftOf(const fs::path& /*original*/, const std::string& draft) { return OpenFile(draft, "w"); }
#else
/// A descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_{descriptor} {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (descriptor_ >= 0) close(descriptor_);
    }

    int Get() const { return descriptor_; }
    explicit operator bool() const { return descriptor_ >= 0; }

private:
    int descriptor_;
};

/// The owner's, group's and others' access, and the set-ID and sticky bits.
constexpr mode_t kModeBits = S_ISUID | S_ISGID | S_ISVTX | S_IRWXU | S_IRWXG | S_IRWXO;

/// The draft is made with no access for anyone else, and takes the original's owner and mode before it is opened for
/// writing, so that no one whom the original keeps out can open it and read what is written. Empty, and no draft is
/// left, where it cannot be made so.
Owned<std::FILE> OpenDraftOf(const fs::path& original, const std::string& draft) {
    struct stat status {};
    if (stat(original.c_str(), &status) != 0) return {};
    const Descriptor made{open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR)};
    if (!made) return {};

    Owned<std::FILE> file;
    struct stat madeStatus {};
    // Giving away a file clears its set-ID bits, so the mode comes second.
    if (fchown(made.Get(), status.st_uid, status.st_gid) == 0 && fchmod(made.Get(), status.st_mode & kModeBits) == 0 &&
        fstat(made.Get(), &madeStatus) == 0) {
        // The mixer writes through the host's file function. The descriptor stays open until the file is known to be
        // the draft, and not one that was put in its place.
        file = OpenFile(draft, "w");
        struct stat opened {};
        const bool same = file && fstat(fileno(file.Get()), &opened) == 0 && opened.st_dev == madeStatus.st_dev &&
                          opened.st_ino == madeStatus.st_ino;
        if (!same) file.Reset();
    }
    if (!file) unlink(draft.c_str());
    return file;
}
#endif

/// Writes a new file beside the old one, which it replaces only once it is complete. The new one takes the old one's
/// owner and mode. Where it cannot, or the folder takes no new file, the old one is written over in place, and keeps
/// its text where that fails.
bool ReplaceText(const std::string& path, std::string_view text) {
    std::error_code error;
    fs::path target = AsPath(path);
    if (fs::is_symlink(target, error)) target = fs::weakly_canonical(target, error);
    if (target.empty()) return false;
    const bool exists = fs::exists(target, error);
    // Renaming would not respect the protection of the old file.
    if (exists && !OpenFile(path, "r+")) return false;

    const std::u8string targetName = target.u8string();
    std::string draft{targetName.begin(), targetName.end()};
    do {
        draft += '~';
    } while (fs::exists(fs::symlink_status(AsPath(draft), error)));

    Owned<std::FILE> file = exists ? OpenDraftOf(target, draft) : OpenFile(draft, "w");
    if (!file) return exists && WriteOver(path, text);
    if (WriteAndClose(std::move(file), text)) {
        fs::rename(AsPath(draft), target, error);
        if (!error) return true;
        fs::remove(AsPath(draft), error);
        return exists && WriteOver(path, text);
    }
    fs::remove(AsPath(draft), error);
    return false;
}

std::optional<Grouping> ReadGroupingFile(std::FILE* file) {
    std::string text;
    char buffer[BUFSIZ];
    while (const std::size_t length = std::fread(buffer, 1, sizeof buffer, file)) {
        if (text.append(buffer, length).size() > kMaxGroupingFileSize) return std::nullopt;
    }
    return std::ferror(file) ? std::nullopt : ParseGrouping(text);
}

}  // namespace

void SaveGroupingFile(const MorphMixerInstance& mixer) {
    const auto path = RequestFile(FileRequestType::Save, Text<"Save Morph Groups">);
    if (path && !ReplaceText(*path, FormatGrouping(mixer.table))) ReportSaveFailure();
}

void LoadGroupingFile(MorphMixerInstance& mixer) {
    const auto path = RequestFile(FileRequestType::Load, Text<"Load Morph Groups">);
    if (!path) return;
    const Owned<std::FILE> file = OpenFile(*path, "r");
    if (!file) return ReportOpenFailure();

    try {
        std::optional<Grouping> grouping = ReadGroupingFile(file.Get());
        if (!grouping) return ShowMessage(Text<"Error Reading File">, Text<"Aborting Load">);
        ReplaceGrouping(mixer.table, std::move(*grouping));
    } catch (const std::bad_alloc&) {
        ShowMessage(Text<"Could not Allocate Group Space">, Text<"Aborting Group Load">);
    }
}

void SaveAnimationFile(const MorphMixerInstance& mixer) {
    const std::int32_t group = mixer.table.CurrentGroup();
    if (group == kNone) return;
    const auto path = RequestFile(FileRequestType::Save, Text<"Save Animation Data">);
    if (!path) return;
    const FileIO* const files = Lookup<FileIO>(services.lookup);
    const HostSaveState* const channel = files ? files->openSave(path->c_str(), BlockFileMode::Binary) : nullptr;
    if (!channel) return ReportSaveFailure();

    const auto isChosen = [&mixer, group](const MorphEntry& morph) {
        if (mixer.view == ViewMode::ActiveOnly) return morph.Active;
        return mixer.view == ViewMode::AllAsOne || group == kOwnGroup || morph.GroupIndex == group;
    };
    const bool saved = SaveKeyedMorphs(mixer.table, isChosen, *channel);
    if (!files->closeSave(channel) || !saved) ReportSaveFailure();
}

void LoadAnimationFile(MorphMixerInstance& mixer) {
    const auto path = RequestFile(FileRequestType::Load, Text<"Load Animation Data">);
    if (!path) return;
    const FileIO* const files = Lookup<FileIO>(services.lookup);
    if (!files) return ReportOpenFailure();
    const Owned<const HostLoadState> channel{files->openLoad(path->c_str(), BlockFileMode::Binary), files->closeLoad};
    if (!channel) return ReportOpenFailure();
    LoadKeyedMorphs(mixer, *channel.Get());
}

}  // namespace satchel::morphmixer
