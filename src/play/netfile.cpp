/*
 * Writes and reads a game's secrets as lines of text. The file starts with the header line,
 * followed by "key value" lines for role, code, address (when set), port, name and deal. After
 * those comes one "sent" or "got" line per transcript message, in order. Names and the address
 * pass through net::encodeName and decodeName. loadSecrets caps the size, then readSecrets parses
 * into a local copy that replaces *secrets only when the whole file checks.
 */
#include "play/netfile.h"

#include <sstream>

#include "net/wire.h"
#include "record/store.h"
#include "rules/notation.h"

namespace {

// The first line must equal this exactly.
const char header[] = "banqi-play secrets 1";

// The longest secrets file read: a long game's transcript, some 100 bytes
// a message, with room to spare.
const size_t maxSecretsBytes = 8 << 20;

}  // namespace

std::string secretsPath(const std::string &recordPath) { return recordPath + ".secret"; }

std::string secretsText(const NetSecrets &secrets) {
    std::string text = std::string(header) + "\n";
    text += std::string("role ") + dealSideName(secrets.role) + "\n";
    text += "code " + secrets.code + "\n";
    if (!secrets.address.empty())
        text += "address " + net::encodeName(secrets.address) + "\n";
    text += "port " + std::to_string(secrets.port) + "\n";
    text += "name " + net::encodeName(secrets.name) + "\n";
    text += "deal " + openingsText(secrets.deal) + "\n";
    for (const Exchanged &message : secrets.transcript)
        text += (message.sent ? "sent " : "got ") + message.body + "\n";
    return text;
}

// Parsed into read, so *secrets is untouched on any failure. A repeated key keeps its last value,
// while each sent or got line appends.
bool readSecrets(const std::string &text, NetSecrets *secrets, std::string *why) {
    std::istringstream in(text);
    std::string line;
    NetSecrets read;
    bool deal = false, role = false;
    int number = 0;
    if (!std::getline(in, line) || line != header) {
        *why = "not a banqi-play secrets file";
        return false;
    }
    while (std::getline(in, line)) {
        number++;
        size_t space = line.find(' ');
        // A line without a space is all key, with an empty value.
        std::string key = line.substr(0, space), value = space == std::string::npos ? "" : line.substr(space + 1);
        bool ok = true;
        if (key == "role") {
            role = value == "host" || value == "join";
            // A value other than host or join fails through ok below.
            read.role = value == "host" ? DealSide::host : DealSide::join;
            ok = role;
        } else if (key == "code") {
            read.code = value;
        } else if (key == "address") {
            ok = net::decodeName(value, &read.address);
        } else if (key == "port") {
            ok = parseNumber(value, 0, 65535, &read.port);
        } else if (key == "name") {
            ok = net::decodeName(value, &read.name);
        } else if (key == "deal") {
            ok = deal = readOpenings(value, &read.deal);
        } else if (key == "sent" || key == "got") {
            read.transcript.push_back(Exchanged{key == "sent", value});
        } else {
            ok = false;
        }
        if (!ok) {
            *why = "line " + std::to_string(number + 1) + " is not understood";
            return false;
        }
    }
    // Address, port and name may be absent; role, code and deal may not.
    if (!deal || !role || read.code.empty()) {
        *why = "the file lacks the game's role, code or deal";
        return false;
    }
    *secrets = read;
    return true;
}

bool saveSecrets(const std::string &path, const NetSecrets &secrets, std::string *why, bool flushed) {
    SaveHow how;
    how.ownerOnly = true;
    how.flushed = flushed;
    return saveFile(path, secretsText(secrets), why, how);
}

bool loadSecrets(const std::string &path, NetSecrets *secrets, std::string *why) {
    std::string text;
    // Reading one byte past the limit makes an oversized file show as longer than maxSecretsBytes.
    if (!readFile(path, &text, why, maxSecretsBytes + 1))
        return false;
    if (text.size() > maxSecretsBytes) {
        *why = path + ": too long for a game's secrets";
        return false;
    }
    if (!readSecrets(text, secrets, why)) {
        *why = path + ": " + *why;
        return false;
    }
    return true;
}
