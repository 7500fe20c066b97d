#include "record/store.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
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
bool writeDurably(const std::string &path, const std::string &text, std::string *why) {
#ifdef _WIN32
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *why = "cannot create " + path;
        return false;
    }
    DWORD written = 0;
    bool ok = WriteFile(file, text.data(), (DWORD)text.size(), &written, nullptr) &&
              written == text.size() && FlushFileBuffers(file);
    ok = CloseHandle(file) && ok;
    if (!ok)
        *why = "cannot write " + path;
    return ok;
#else
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        *why = path + ": " + std::strerror(errno);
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
    if (fsync(fd) != 0) {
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

// Renames from over to, the replacement on the disk when the call returns.
bool replaceDurably(const std::string &from, const std::string &to, std::string *why) {
#ifdef _WIN32
    if (!MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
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
    int folder = open(fs::path(to).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
#endif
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
    char stamp[32];
    std::tm local = *std::localtime(&start);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", &local);
    std::string path = (fs::path(directory) / (stamp + std::string(extension))).string();
    std::error_code error;
    for (int n = 2; fs::exists(path, error); n++)
        path = (fs::path(directory) / (stamp + ("-" + std::to_string(n)) + extension)).string();
    return path;
}

bool saveFile(const std::string &path, const std::string &text, std::string *why) {
    std::error_code error;
    fs::path folder = fs::path(path).parent_path();
    if (!folder.empty() && !fs::create_directories(folder, error) && error) {
        *why = folder.string() + ": " + error.message();
        return false;
    }
    std::string temporary = path + ".new";
    if (!writeDurably(temporary, text, why) || !replaceDurably(temporary, path, why)) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

bool readFile(const std::string &path, std::string *text, std::string *why) {
    std::ifstream in(path, std::ios::binary);
    if (in)
        text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        *why = path + ": cannot be read";
        return false;
    }
    return true;
}

bool loadRecord(const std::string &path, Record *record, std::string *why) {
    std::string text;
    if (!readFile(path, &text, why))
        return false;
    RecordError bad;
    if (readRecord(text, record, &bad))
        return true;
    *why = path + ":" + std::to_string(bad.line) + ": " + bad.what;
    return false;
}

std::string latestUnfinished(const std::string &directory) {
    std::error_code error;
    std::string latest;
    fs::file_time_type latestTime;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        const fs::path &path = it->path();
        // The last one played, which a resumed older game may be.
        std::error_code unreadable;
        fs::file_time_type time = fs::last_write_time(path, unreadable);
        if (unreadable || path.extension() != extension || (!latest.empty() && time <= latestTime))
            continue;
        std::string why;
        Record record;
        if (loadRecord(path.string(), &record, &why) && recordTermination(record) == unfinished) {
            latest = path.string();
            latestTime = time;
        }
    }
    return latest;
}
