#pragma once
// Where the game keeps its files between runs, and small file helpers.
//
// The persistent data directory is $QM_DATA_DIR when set (tests point it at a
// temporary directory), else $XDG_DATA_HOME/quillmoor (an absolute
// XDG_DATA_HOME only), else ~/.local/share/quillmoor. It is created with mode
// 0700 on first use. Failures log a line naming the path and return an empty
// result; nothing here throws.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

using Path = std::filesystem::path;

/// The persistent data directory, created (0700) when missing. Empty when no
/// home can be found or the directory cannot be created (logged).
Path dataDir();

/// The running program's file (through /proc/self/exe, links resolved);
/// empty when it cannot be told.
Path executablePath();

/// `base` / `child`, where `child` is always taken as relative: leading
/// separators are dropped, so join("/data", "/x") is "/data/x".
Path join(const Path& base, std::string_view child);

/// Creates `dir` and any missing parents with `mode` (parents that already
/// exist are left alone). True when `dir` is a directory afterwards.
bool ensureDir(const Path& dir, unsigned mode = 0700);

/// The whole file as bytes; nullopt (logged) when it cannot be read.
/// A missing file is not logged unless `logMissing`.
std::optional<std::string> readFile(const Path& file, bool logMissing = false);

/// Replaces `file` with `data` atomically: readers see the old or the new
/// contents, never a mix, even if the process dies mid-write. Writes a
/// temporary file beside it, fsyncs it, renames it over `file`, then fsyncs
/// the directory. The new file gets `mode`. False (logged) on failure, and
/// the old file is left untouched.
bool writeFileAtomic(const Path& file, std::string_view data, unsigned mode = 0600);

/// Appends `data` to `file` in one write (lines of a log stay whole), creating
/// the file with `mode` when missing. False (logged) on failure.
bool appendFile(const Path& file, std::string_view data, unsigned mode = 0600);

}  // namespace engine::files
