#include "record/store.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "record/record.h"

namespace fs = std::filesystem;

namespace {

const char extension[] = ".banqi";

std::string environment(const char *name) {
    const char *value = std::getenv(name);
    return value ? value : "";
}

// Writes text to a new file at path and flushes it to the disk.
bool writeDurably(const std::string &path, const std::string &text, std::string *why, SaveHow how) {
#ifdef _WIN32
    // ownerOnly: the games folder is in the user's own profile.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *why = "cannot create " + path;
        return false;
    }
    DWORD written = 0;
    bool ok = WriteFile(file, text.data(), (DWORD)text.size(), &written, nullptr) &&
              written == text.size() && (!how.flushed || FlushFileBuffers(file));
    ok = CloseHandle(file) && ok;
    if (!ok)
        *why = "cannot write " + path;
    return ok;
#else
    mode_t mode = how.ownerOnly ? 0600 : 0644;
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    // A file left by an earlier try keeps its mode: set it again.
    if (fd < 0 || fchmod(fd, mode) != 0) {
        *why = path + ": " + std::strerror(errno);
        if (fd >= 0)
            close(fd);
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *why = path + ": " + std::strerror(errno);
            close(fd);
            return false;
        }
        done += (size_t)n;
    }
    if (how.flushed && fsync(fd) != 0) {
        *why = path + ": " + std::strerror(errno);
        close(fd);
        return false;
    }
    if (close(fd) != 0) {
        *why = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
#endif
}

// Puts a folder's entries on the disk: a file made, renamed or removed in
// it. Windows has no such call; its renames write through.
void syncFolder(const fs::path &folder) {
#ifdef _WIN32
    (void)folder;
#else
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
#endif
}

// Renames from over to, the replacement on the disk when the call returns.
bool replaceDurably(const std::string &from, const std::string &to, std::string *why, bool flushed) {
#ifdef _WIN32
    DWORD flags = MOVEFILE_REPLACE_EXISTING | (flushed ? MOVEFILE_WRITE_THROUGH : 0);
    if (!MoveFileExA(from.c_str(), to.c_str(), flags)) {
        *why = "cannot rename " + from + " to " + to;
        return false;
    }
    return true;
#else
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        *why = to + ": " + std::strerror(errno);
        return false;
    }
    // The rename itself lives in the folder's entries.
    if (flushed)
        syncFolder(fs::path(to).parent_path());
    return true;
#endif
}

enum Creation { created, alreadyThere, cannotCreate };

// Makes an empty file at path, unless any file is there already: one
// test-and-create the system makes whole, which no other program can
// come between.
Creation createExclusively(const std::string &path) {
#ifdef _WIN32
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return created;
    }
    DWORD error = GetLastError();
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? alreadyThere
                                                                       : cannotCreate;
#else
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        close(fd);
        return created;
    }
    return errno == EEXIST ? alreadyThere : cannotCreate;
#endif
}

// The index of a games folder's unfinished games: a folder in it with an
// empty file named as each such game's file. It is put in place whole,
// so that where it is, it marks every unfinished game of the folder.
fs::path indexOf(const fs::path &folder) { return folder / ".unfinished"; }

// The game files in folder (in an index, the marks).
std::vector<fs::path> gameFiles(const fs::path &folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code unreadable;
        if (it->path().extension() == extension && it->is_regular_file(unreadable))
            files.push_back(it->path());
    }
    return files;
}

bool unfinishedGame(const fs::path &path) {
    Record record;
    std::string why;
    return loadRecord(path.string(), &record, &why) && recordTermination(record) == unfinished;
}

// Gives folder its index unless it has one: every game file read once,
// the marks made aside and the whole renamed into place. Another program
// doing the same at once makes the same marks; the first rename stands.
void makeIndex(const fs::path &folder) {
    std::error_code error;
    fs::path index = indexOf(folder);
    if (fs::is_directory(index, error))
        return;
    fs::path aside;
    for (int n = 1;; n++) {
        aside = index.string() + ".new" + std::to_string(n);
        if (fs::create_directory(aside, error))
            break;
        if (error || n == 1000)
            return;
    }
    for (const fs::path &game : gameFiles(folder))
        if (unfinishedGame(game))
            createExclusively((aside / game.filename()).string());
    syncFolder(aside);
    fs::rename(aside, index, error);
    if (error)
        fs::remove_all(aside, error);
    else
        syncFolder(folder);
}

}  // namespace

std::string gamesDirectory() {
#ifdef _WIN32
    std::string base = environment("APPDATA");
    return base.empty() ? "" : (fs::path(base) / "banqi" / "games").string();
#else
    std::string base = environment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and to be ignored.
    if (base.empty() || base[0] != '/') {
        std::string home = environment("HOME");
        if (home.empty())
            return "";
        base = home + "/.local/share";
    }
    return base + "/banqi/games";
#endif
}

std::string newGameFile(const std::string &directory, std::time_t start) {
    std::error_code error;
    fs::create_directories(directory, error);
    if (error)
        return "";
    makeIndex(directory);
    char stamp[32];
    std::tm local = *std::localtime(&start);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H.%M.%S", &local);
    for (int n = 1; n <= 1000; n++) {
        std::string name = stamp + (n == 1 ? "" : "-" + std::to_string(n)) + extension;
        std::string path = (fs::path(directory) / name).string();
        switch (createExclusively(path)) {
        case created:
            return path;
        case alreadyThere:
            continue;
        case cannotCreate:
            return "";
        }
    }
    return "";
}

bool saveFile(const std::string &path, const std::string &text, std::string *why, SaveHow how) {
    std::error_code error;
    fs::path folder = fs::path(path).parent_path();
    if (!folder.empty() && !fs::create_directories(folder, error) && error) {
        *why = folder.string() + ": " + error.message();
        return false;
    }
    std::string temporary = path + ".new";
    if (!writeDurably(temporary, text, why, how) || !replaceDurably(temporary, path, why, how.flushed)) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

bool flushFile(const std::string &path, std::string *why) {
#ifdef _WIN32
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    bool ok = file != INVALID_HANDLE_VALUE && FlushFileBuffers(file);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
#else
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = fd >= 0 && fsync(fd) == 0;
    if (fd >= 0)
        close(fd);
    if (ok)
        syncFolder(fs::path(path).parent_path());
#endif
    if (!ok)
        *why = "cannot flush " + path + " to the disk";
    return ok;
}

bool readFile(const std::string &path, std::string *text, std::string *why, size_t atMost) {
    std::ifstream in(path, std::ios::binary);
    text->clear();
    char chunk[65536];
    while (in && text->size() < atMost) {
        in.read(chunk, (std::streamsize)std::min(sizeof chunk, atMost - text->size()));
        text->append(chunk, (size_t)in.gcount());
    }
    if (!in.is_open() || in.bad()) {
        *why = path + ": cannot be read";
        return false;
    }
    return true;
}

bool loadRecord(const std::string &path, Record *record, std::string *why) {
    std::string text;
    // A byte past the limit is enough for the reader to refuse it.
    if (!readFile(path, &text, why, maxRecordBytes + 1))
        return false;
    RecordError bad;
    if (readRecord(text, record, &bad))
        return true;
    *why = path + ":" + std::to_string(bad.line) + ": " + bad.what;
    return false;
}

bool saveRecord(const std::string &path, const Record &record, std::string *why) {
    fs::path index = indexOf(fs::path(path).parent_path());
    fs::path mark = index / fs::path(path).filename();
    std::error_code error;
    bool indexed = fs::is_directory(index, error);
    bool goesOn = recordTermination(record) == unfinished;
    if (indexed && goesOn) {
        Creation marked = createExclusively(mark.string());
        if (marked == created)
            syncFolder(index);
        else if (marked == cannotCreate)
            fs::remove_all(index, error);  // an index that misses a game is none
    }
    if (!saveFile(path, recordText(record), why))
        return false;
    if (indexed && !goesOn)
        fs::remove(mark, error);
    return true;
}

std::string latestUnfinished(const std::string &directory) {
    fs::path folder(directory), index = indexOf(folder);
    std::error_code error;
    bool indexed = fs::is_directory(index, error);
    std::vector<std::pair<fs::file_time_type, fs::path>> games;
    for (const fs::path &listed : gameFiles(indexed ? index : folder)) {
        fs::path game = folder / listed.filename();
        std::error_code gone;
        fs::file_time_type time = fs::last_write_time(game, gone);
        if (!gone)
            games.emplace_back(time, game);
        else if (indexed && !fs::exists(game, gone) && !gone)
            fs::remove(listed, gone);  // the game was deleted: its mark goes too
    }
    // The last one played, which a resumed older game may be.
    std::sort(games.begin(), games.end(),
              [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &game : games)
        if (unfinishedGame(game.second))
            return game.second.string();
    return "";
}
