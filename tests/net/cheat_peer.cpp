// Test peer: joins a banqi-play host on 127.0.0.1 from the protocol's own
// lines (net/wire.h, fairdeal) on a plain socket, plays flips, and cheats
// in one way:
//   opening  an opening does not match its commitment
//   twice    its permutation names one piece in every entry
//   illegal  a move against the rules
//   mac      a move with a bad MAC
//   replay   in place of a move, its last game message sent again as it was
//   code     it proves a wrong code
// usage: banqi-net-cheat PORT CODE WAY. It prints what became of it: the
// host's fault message, "refused" or "closed"; exit status 0 once the host
// answered the cheat, 1 when it played on as if nothing happened.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "fairdeal/fairdeal.h"
#include "net/joincode.h"
#include "net/wire.h"
#include "raw_peer.h"
#include "rules/notation.h"

namespace {

std::vector<std::string> wordsOf(const std::string &body) {
    std::vector<std::string> words;
    net::splitWords(body, &words);
    return words;
}

// A salt that is not the one committed to: its first digit changed.
std::string otherSalt(std::string salt) {
    salt[0] = salt[0] == '0' ? '1' : '0';
    return salt;
}

}  // namespace

int main(int argc, char **argv) {
    const std::set<std::string> ways = {"opening", "twice", "illegal", "mac", "replay", "code"};
    if (argc != 4 || !ways.count(argv[3])) {
        std::fprintf(stderr, "usage: %s PORT CODE opening|twice|illegal|mac|replay|code\n", argv[0]);
        return 2;
    }
    std::string way = argv[3], code;
    if (!net::parseJoinCode(argv[2], &code))
        return 2;
    if (way == "code")
        code = code == "00000000" ? "11111111" : "00000000";
    RawPeer peer;
    std::string why;
    switch (peer.join((unsigned short)std::atoi(argv[1]), code, &why)) {
    case RawPeer::Joined::refused:
        std::printf("refused\n");
        return way == "code" ? 0 : 1;
    case RawPeer::Joined::failed:
        std::printf("%s\n", why.c_str());
        return 1;
    case RawPeer::Joined::proven:
        if (way == "code")
            return 1;
    }

    DealSecrets secrets = drawSecrets();
    if (way == "twice")
        secrets.entry.fill(secrets.entry[0]);
    DealCommitments mine = commitTo(DealSide::join, secrets);
    DealCommitments theirs;
    std::set<int> faceDown;
    for (int cell = 0; cell < boardCells; cell++)
        faceDown.insert(cell);
    bool cheated = way == "twice";  // its commitments are the cheat

    // Each cheat waits for the first flip, which settles the colours the
    // host's record names the cheater by. Every flip ends with our opening.
    int flips = 0;
    // Opens entry of ours, wrongly once a flip was made when that is the way.
    auto openEntry = [&](int entry) {
        std::string salt = secrets.salt[entry];
        if (way == "opening" && flips > 0 && !cheated) {
            salt = otherSalt(salt);
            cheated = true;
        }
        peer.send("open " + std::to_string(entry) + " " + std::to_string(secrets.entry[entry]) + " " + salt);
        flips++;
    };
    // Our move: a flip of a face-down cell, or the cheat.
    auto move = [&]() {
        bool cheat = flips > 0 && (way == "illegal" || way == "mac" || way == "replay");
        cheated |= cheat;
        if (cheat && way == "illegal") {
            // A flip of a cell flipped before.
            int cell = 0;
            while (faceDown.count(cell))
                cell++;
            peer.send("move " + cellText(cell) + " -");
        } else if (cheat && way == "mac") {
            std::string line = peer.sealed("move " + cellText(*faceDown.begin()) + " -");
            line.back() = line.back() == '0' ? '1' : '0';
            peer.sendLine(line);
        } else if (cheat && way == "replay") {
            peer.sendLine(peer.lastGameLine);
        } else {
            int cell = *faceDown.begin();
            faceDown.erase(cell);
            peer.send("move " + cellText(cell) + " -");
        }
    };

    std::string hostCoin;
    while (true) {
        std::string body = peer.receive();
        std::vector<std::string> words = wordsOf(body);
        if (body.empty()) {
            std::printf("closed\n");
            return cheated ? 0 : 1;
        }
        const std::string &kind = words[0];
        if (kind == "fault") {
            std::string why;
            net::decodeName(words[1], &why);
            std::printf("fault: %s\n", why.c_str());
            return cheated ? 0 : 1;
        } else if (kind == "game") {
            peer.send("join Cheater");
        } else if (kind == "commit") {
            std::string text = body.substr(7);
            if (!readCommitments(text, &theirs))
                return 1;
            peer.send("commit " + commitmentsText(mine));
        } else if (kind == "coin") {
            hostCoin = words[1];
            peer.send("coin " + secrets.coin);
            if (!hostOpens(hostCoin, secrets.coin))
                move();
        } else if (kind == "move" && words[1].size() == 2) {
            // The host's flip, with its opening: ours for the entry it names
            // makes it; then it is our turn.
            Move flip;
            if (!parseMove(words[1], startPosition(), &flip))
                return 1;
            faceDown.erase(flip.from);
            openEntry(std::atoi(words[3].c_str()));
            move();
        } else if (kind == "move") {
            move();
        } else if (kind == "open") {
            // The host's opening for our flip: ours makes it; the host's turn.
            openEntry(std::atoi(words[2].c_str()));
        }
    }
}
