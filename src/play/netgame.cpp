#include "play/netgame.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <thread>

#include "console/utilwin32.h"
#include "crypto/crypto.h"
#include "net/joincode.h"
#include "net/link.h"
#include "net/wire.h"
#include "platform/mouse.h"
#include "platform/textout.h"
#include "platform/window_size.h"
#include "play/areas.h"
#include "play/keys.h"
#include "play/messages.h"
#include "play/netfile.h"
#include "play/netrecord.h"
#include "play/pick.h"
#include "play/view.h"
#include "rules/notation.h"
#include "record/store.h"
#include "text/escape.h"
#include "ui/layout.h"
#include "ui/screen.h"

namespace {

// The texts of a game over the network, in the player's language.
const Message msgWaiting = {N_("Waiting for an opponent on port %s. Esc stops.")};
const Message msgAddresses = {N_("Addresses to join: %s")};
const Message msgCode = {N_("Join code: %s")};
const Message msgWrongCode = {N_("A wrong code came from %s.")};
const Message msgBlocked = {N_("%s gave five wrong codes: it is not heard for a minute.")};
const Message msgAskCode = {N_("Join code: ")};
const Message msgBadCode = {N_("That is not a join code: 8 letters and digits, as 7KQ2-M9XD.")};
const Message msgConnecting = {N_("Connecting to %s ...")};
const Message msgRefusedCode = {N_("The host refused the code.")};
const Message msgNotTheHost = {N_("The other end could not prove the code: it is not the host you meant.")};
const Message msgCannotJoin = {N_("Cannot join %s: %s")};
const Message msgCannotHost = {N_("Cannot wait for an opponent on port %s: %s")};
const Message msgTerms = {N_("%s invites you to a game: rules %s, clock %s.")};
const Message msgAcceptTerms = {N_("Space plays, Esc leaves.")};
const Message msgDealing = {N_("Dealing: both sides commit to their secrets ...")};
const Message msgYouOpen = {N_("You open the game: flip a piece.")};
const Message msgTheyOpen = {N_("%s opens the game.")};
const Message msgTheirMove = {N_("%s's move.")};
const Message msgYourMove = {N_("Your move.")};
const Message msgOpening = {N_("The flip waits for the other side's opening ...")};
const Message msgOfferedDraw = {N_("You offered a draw; %s answers.")};
const Message msgTheyOfferDraw = {N_("%s offers a draw: T accepts, any other key declines.")};
const Message msgAskedTakeBack = {N_("You asked to take back; %s answers.")};
const Message msgTheyAskTakeBack = {N_("%s asks to take back a move: U allows, any other key refuses.")};
const Message msgDeclinedBy = {N_("%s declined.")};
const Message msgGiveUpConfirm = {N_("Give up the game? G again gives up, any other key goes on.")};
const Message msgLeaveAsk = {
    N_("Leave? banqi-play --resume goes on with the game later. Esc again leaves.")};
const Message msgLost = {N_("The line to %s is lost. Leave with Esc; banqi-play --resume on both sides goes on.")};
// A fault, named by its kind (the record keeps the details).
const Message msgFaultOpening = {N_("The game ends: %s sent an opening that does not match its commitment.")};
const Message msgFaultRepeated = {N_("The game ends: %s's secret order names a piece twice.")};
const Message msgFaultMove = {N_("The game ends: %s made a move against the rules.")};
const Message msgFaultLine = {N_("The game ends: a message from %s failed its check.")};
const Message msgFaultProtocol = {N_("The game ends: %s sent a message out of place.")};
const Message msgFaultDeal = {N_("The game ends: the secrets %s opened do not make the deal played.")};
const Message msgFaultReported = {N_("The game ends: %s says this side broke the game's rules.")};
const Message msgDealChecked = {N_("Both sides opened their secrets: the deal checks.")};
const Message msgClaimable = {N_("%s has not moved for 5 minutes: C claims the game.")};
const Message msgNotOnline = {N_("Not in a game over the network.")};
const Message msgReconnecting = {N_("Waiting for %s to come back ...")};
const Message msgPing = {N_("ping %s ms")};
const Message msgNoResumeHere = {N_("%s: this game's secrets are missing or damaged: %s")};
const Message msgAnotherGame = {N_("The other side is in another game.")};

// How often the joiner tries again to reach a host that is not back yet,
// and the host to listen on a port still busy.
const std::int64_t retryEveryMs = 1000;

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// A line of text before the play screen, in the terminal's encoding.
void printLine(const std::string &text) {
    textPutUtf8((text + "\n").c_str());
    textFlush();
}

std::string loginName() {
    for (const char *name : {"BANQI_NAME", "USER", "LOGNAME", "USERNAME"})
        if (const char *value = std::getenv(name))
            if (*value)
                return value;
    return "Player";
}

std::string clockText(std::int64_t ms) {
    if (ms < 0)
        ms = 0;
    long seconds = (long)((ms + 999) / 1000);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", seconds / 60, seconds % 60);
    return text;
}

// A question on the status line, which the next key answers.
enum class Asked { none, giveUp, leave };

struct NetGame {
    NetSecrets secrets;
    Duel duel;
    std::string recordPath;
    Record record;  // the date and the tags the game keeps
    std::unique_ptr<net::Link> link;
    std::unique_ptr<net::Listener> listener;  // the host's, while the other side is away
    std::unique_ptr<net::Joiner> joiner;      // the joiner's, while it reconnects
    bool caughtUp = true;   // the other side's resume has been answered
    View view;
    Asked asked = Asked::none;
    bool leaving = false;
    bool saveFailed = false;
    size_t savedCount = 0;  // the transcript's messages on disk
    std::string standing;   // the status line's standing text, as last drawn
    bool filesTried = false;
    bool persistOwed = false;      // a state written but not yet on the disk
    std::future<bool> saving;      // the save on its way to the disk
    bool away = false;      // the line is lost: waiting for the other side again
    std::int64_t retryAt = 0;

    NetGame(const NetSecrets &s) : secrets(s), duel(s.role, s.deal) {}
};

// The line's round trip in whole ms; 0 before it is known or without a line.
int roundTrip(const NetGame &g) {
    return g.link && g.link->roundTripMs() > 0 ? (int)(g.link->roundTripMs() + 0.5) : 0;
}

std::string otherName(const NetGame &g) {
    const DuelTerms &terms = g.duel.terms();
    return escapeControls(g.secrets.role == DealSide::host ? terms.joinName : terms.hostName);
}

// Keeps what a resume needs before anything goes out: a message sent but
// not kept could never be sent again the same. Written, which a killed
// program leaves whole; flushed to the disk once the messages are out.
void saveSecretsNow(NetGame &g) {
    g.secrets.transcript = g.duel.transcript();
    std::string why;
    if (!g.recordPath.empty() && !saveSecrets(secretsPath(g.recordPath), g.secrets, &why, false))
        g.saveFailed = true;
}

// What must reach the disk but need not hold up the game: the secrets
// written before the messages went out, flushed, and the record. Done on
// a thread of its own, one save at a time, so that a message that comes
// meanwhile is answered at once; a newer state waits for the save under
// way and then goes whole.
void persist(NetGame &g, bool wait = false) {
    if (g.saving.valid()) {
        if (!wait && g.saving.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        if (!g.saving.get())
            g.saveFailed = true;
    }
    if (!g.persistOwed || g.recordPath.empty())
        return;
    g.persistOwed = false;
    std::string secrets = secretsPath(g.recordPath), path = g.recordPath;
    Record record = netRecord(g.record, g.duel, g.secrets);
    g.saving = std::async(std::launch::async, [secrets, path, record] {
        std::string why;
        return flushFile(secrets, &why) && saveRecord(path, record, &why);
    });
    if (wait && !g.saving.get())
        g.saveFailed = true;
}

// The game's files: its record in the games folder, its secrets beside.
bool makeFiles(NetGame &g) {
    std::string directory = gamesDirectory();
    std::time_t start = std::time(nullptr);
    char date[16];
    std::strftime(date, sizeof date, "%Y.%m.%d", std::localtime(&start));
    g.record.date = date;
    if (directory.empty())
        return false;
    g.recordPath = newGameFile(directory, start);
    return !g.recordPath.empty();
}

// What the duel has to send: kept first, then sent; and whatever came
// in, kept. A message sent but not kept could never be sent again the
// same after a crash; one received but not kept is sent again on resume.
void flush(NetGame &g) {
    std::vector<std::string> out = g.duel.outbox();
    if (g.duel.transcript().size() == g.savedCount)
        return;
    // The game is kept from the joiner's acceptance: a host left waiting
    // leaves no game behind.
    if (g.recordPath.empty() && !g.filesTried && g.duel.phase() != DuelPhase::terms) {
        g.filesTried = true;
        g.saveFailed = !makeFiles(g);
    }
    saveSecretsNow(g);
    // Before the other side's resume is answered, what goes out goes with
    // the answer, from the transcript.
    if (g.link && g.caughtUp)
        for (const std::string &body : out)
            g.link->send(body);
    g.persistOwed = true;
    g.savedCount = g.duel.transcript().size();
}

const Message &faultText(FaultKind kind) {
    switch (kind) {
    case FaultKind::opening:
        return msgFaultOpening;
    case FaultKind::repeated:
        return msgFaultRepeated;
    case FaultKind::illegalMove:
        return msgFaultMove;
    case FaultKind::line:
        return msgFaultLine;
    case FaultKind::deal:
        return msgFaultDeal;
    case FaultKind::reported:
        return msgFaultReported;
    case FaultKind::protocol:
        break;
    }
    return msgFaultProtocol;
}

// The status line as the game stands, when no answer or refusal holds it.
std::string standing(const NetGame &g) {
    const Duel &duel = g.duel;
    std::string them = otherName(g);
    if (duel.faulted())
        return say(faultText(duel.faultKind()), {them});
    if (duel.match().over())
        return toldAfter(duel.match(), Happened::ended);
    if (!duel.dealReady())
        return std::string(msgDealing);
    if (duel.offerFromMe() == Offer::draw)
        return say(msgOfferedDraw, {them});
    if (duel.offerFromMe() == Offer::takeBack)
        return say(msgAskedTakeBack, {them});
    if (duel.offerFromThem() == Offer::draw)
        return say(msgTheyOfferDraw, {them});
    if (duel.offerFromThem() == Offer::takeBack)
        return say(msgTheyAskTakeBack, {them});
    if (duel.flipPending())
        return std::string(msgOpening);
    if (duel.match().game().turn == noSide)
        return duel.iOpen() ? std::string(msgYouOpen) : say(msgTheyOpen, {them});
    if (duel.myTurn())
        return std::string(msgYourMove);
    if (!duel.terms().clock.on() && nowMs() - duel.turnSince() > leftAfterMs)
        return say(msgClaimable, {them});
    return say(msgTheirMove, {them});
}

// The line under the board: both players with their colours and clocks,
// and the line's round trip.
std::string peerLine(const NetGame &g, std::int64_t now) {
    const Duel &duel = g.duel;
    auto part = [&](DealSide side) {
        const DuelTerms &terms = duel.terms();
        std::string name = escapeControls(side == DealSide::host ? terms.hostName : terms.joinName);
        int colour = duel.match().game().turn == noSide ? noSide
                     : side == duel.me()                 ? duel.mySide()
                                                         : 1 - duel.mySide();
        std::string text = colour == noSide ? name : std::string(sideName(colour)) + " " + name;
        if (terms.clock.on())
            text += " " + clockText(duel.timeLeft(side, now));
        return text;
    };
    std::string ping = g.link && g.link->roundTripMs() >= 0
                           ? say(msgPing, {std::to_string((int)(g.link->roundTripMs() + 0.5))})
                           : std::string();
    return part(duel.me()) + "   " + part(duel.me() == DealSide::host ? DealSide::join : DealSide::host) +
           "   " + ping;
}

void refresh(NetGame &g, std::int64_t now) {
    // The standing of the game follows it (a claim comes due), unless a
    // question or a refusal holds the line.
    if (g.asked == Asked::none && (g.view.message.empty() || g.view.message == g.standing))
        g.view.message = g.standing = standing(g);
    if (g.duel.dealChecked())
        g.view.warning = msgDealChecked;
    // The line above the status line, where a game at one keyboard shows
    // the player's record at its end: a game over the network counts in no
    // record of the player's, and shows its players there throughout.
    g.view.tally = peerLine(g, now);
    draw(g.view, g.duel.match());
}

// A move at the keys, through the duel, which sends it once the turn ends.
void spaceAt(NetGame &g, std::int64_t now) {
    View &view = g.view;
    Duel &duel = g.duel;
    bool chain = duel.match().chaining() >= 0;
    if (!chain && !duel.myTurn()) {
        view.message = standing(g);
        return;
    }
    Pick pick = pickAt(duel.match(), view.cursor, view.selected);
    bool done = true;
    switch (pick.kind) {
    case PickKind::play:
        done = duel.play(pick.move, now, true);
        break;
    case PickKind::chainTo:
        done = duel.chainTo(pick.cell, now);
        break;
    case PickKind::chainStop:
        done = duel.endChain(now);
        break;
    case PickKind::select:
        view.selected = pick.cell;
        view.message = pick.message;
        return;
    case PickKind::deselect:
        view.selected = noCell;
        view.message = pick.message;
        return;
    case PickKind::refused:
        view.message = pick.message;
        return;
    }
    (void)done;
    view.selected = duel.match().chaining() >= 0 ? duel.match().chaining() : noCell;
    view.message = duel.match().chaining() >= 0 ? std::string(msgChainGoesOn) : std::string();
}

void answerAsked(NetGame &g, int key) {
    Asked asked = g.asked;
    g.asked = Asked::none;
    g.view.message.clear();
    if (asked == Asked::giveUp && key == keyG)
        g.duel.resign();
    else if (asked == Asked::leave && key == keyEsc)
        g.leaving = true;
}

void onKey(NetGame &g, int key, std::int64_t now) {
    View &view = g.view;
    Duel &duel = g.duel;
    view.warning.clear();
    if (g.asked != Asked::none) {
        answerAsked(g, key);
        return;
    }
    if (duel.phase() == DuelPhase::reveal || duel.phase() == DuelPhase::done) {
        // Over: any key leaves, as a game at one keyboard does.
        g.leaving = true;
        return;
    }
    if (duel.offerFromThem() != Offer::none) {
        bool yes = key == (duel.offerFromThem() == Offer::draw ? keyT : keyUndo);
        duel.answerOffer(yes, now);
        view.selected = noCell;
        view.message.clear();
        return;
    }
    view.message.clear();
    switch (key) {
    case keyUp:
    case keyDown:
    case keyLeft:
    case keyRight:
        view.cursor = cursorAfter(view.cursor, key);
        return;
    case keySpace:
        spaceAt(g, now);
        return;
    case keyClick: {
        int x, y;
        clickPosition(x, y);
        int cell = cellUnder(x, y);
        if (cell >= 0) {
            view.cursor = cell;
            spaceAt(g, now);
        }
        return;
    }
    case keyS:
        view.showDead = !view.showDead;
        return;
    case keyThreats:
        view.showThreats = !view.showThreats;
        return;
    case keyG:
        if (duel.myTurn() && duel.match().game().turn != noSide && duel.match().chaining() < 0) {
            g.asked = Asked::giveUp;
            view.message = msgGiveUpConfirm;
        } else {
            view.message = duel.match().game().turn == noSide ? std::string(msgNotYet) : standing(g);
        }
        return;
    case keyT:
        if (!duel.offerDraw())
            view.message = duel.match().game().turn == noSide ? std::string(msgNotYet) : standing(g);
        return;
    case keyUndo:
        if (!duel.offerTakeBack())
            view.message = msgNothingToTakeBack;
        view.selected = noCell;
        return;
    case 'C':
    case 'c':
        if (!duel.claim(now, roundTrip(g)))
            view.message = msgRefused;
        return;
    case keyEsc:
        g.asked = Asked::leave;
        view.message = msgLeaveAsk;
        return;
    case keyHint:
    case keyRedo:
        view.message = msgNotOnline;
        return;
    }
    view.message = msgRefused;
}

// The other side's resume: its game and how many of our messages it has;
// the rest go again, in order.
bool onResume(NetGame &g, const std::string &body) {
    std::vector<std::string> words;
    int received;
    if (!net::splitWords(body, &words) || words.size() != 3 || words[1] != g.duel.terms().gameId ||
        !parseNumber(words[2], 0, g.duel.sentCount(), &received))
        return false;
    int sentSeen = 0;
    for (const Exchanged &message : g.duel.transcript())
        if (message.sent && sentSeen++ >= received)
            g.link->send(message.body);
    g.caughtUp = true;
    return true;
}

void sendResume(NetGame &g) {
    g.link->send("resume " + g.duel.terms().gameId + " " + std::to_string(g.duel.receivedCount()));
    g.caughtUp = false;
}

// The other side is away: the host listens on its port again, the joiner
// tries to reach it every retryEveryMs, until the line is back.
void startReconnecting(NetGame &g) {
    g.away = true;
    g.retryAt = 0;
}

// What the line brought: messages for the duel, or the line's end.
void onLink(NetGame &g, const net::LinkEvent &event, std::int64_t now) {
    if (event.kind == net::LinkEvent::Kind::message) {
        if (event.text.compare(0, 7, "resume ") == 0) {
            if (!onResume(g, event.text)) {
                g.view.warning = msgAnotherGame;
                g.link.reset();
            }
            return;
        }
        g.duel.receive(event.text, now, roundTrip(g));
        g.view.message.clear();
        if (g.duel.takeDeclined())
            g.view.message = say(msgDeclinedBy, {otherName(g)});
        return;
    }
    g.link.reset();
    // A line that broke the protocol ends the game as its sender's fault;
    // after the end, it is one more lost line.
    if (event.kind == net::LinkEvent::Kind::fault && g.duel.lineFault(event.text, event.line)) {
        g.view.message.clear();
        return;
    }
    g.view.warning = say(msgLost, {otherName(g)});
    startReconnecting(g);
}

// A new connection for a game under way: resume, then go on.
void connected(NetGame &g, std::unique_ptr<net::Link> link) {
    g.link = std::move(link);
    g.listener.reset();
    g.joiner.reset();
    g.away = false;
    g.view.warning.clear();
    sendResume(g);
}

void pollReconnect(NetGame &g, std::int64_t now) {
    if (!g.away)
        return;
    if (g.secrets.role == DealSide::host) {
        std::string why;
        if (!g.listener && now >= g.retryAt) {
            g.listener = net::Listener::open(g.secrets.port, g.secrets.code, &why);
            g.retryAt = now + retryEveryMs;  // the port may be busy a while
        }
        net::HostEvent event;
        while (g.listener && g.listener->next(&event, 0))
            if (event.kind == net::HostEvent::Kind::joined)
                connected(g, std::move(event.link));
        return;
    }
    if (!g.joiner && now >= g.retryAt) {
        std::string host;
        unsigned short port;
        if (net::parseHostPort(g.secrets.address, &host, &port))
            g.joiner.reset(new net::Joiner(host, port, g.secrets.code));
        g.retryAt = now + retryEveryMs;
    }
    net::JoinEvent event;
    while (g.joiner && g.joiner->next(&event, 0)) {
        if (event.kind == net::JoinEvent::Kind::connected)
            connected(g, std::move(event.link));
        else
            g.joiner.reset();  // not back yet, or not the host: tried again later
    }
}

void playLoop(NetGame &g) {
    showScreen([&] { drawAll(g.view, g.duel.match()); });
    mouseReporting(true);
    std::int64_t lastDraw = 0;
    while (!g.leaving) {
        std::int64_t now = nowMs();
        bool changed = false;
        while (keysPending()) {
            onKey(g, readKey(), now);
            changed = true;
            if (g.leaving)
                break;
        }
        net::LinkEvent event;
        // With nothing else to do, the wait for the line is the loop's pause.
        while (g.link && g.link->next(&event, changed ? 0 : 15)) {
            onLink(g, event, now);
            changed = true;
        }
        pollReconnect(g, now);
        if (g.duel.ownTimeOut(now))
            changed = true;
        if (g.duel.terms().clock.on() && g.duel.claim(now, roundTrip(g)))
            changed = true;
        flush(g);
        persist(g);
        if (changed || now - lastDraw >= 200) {
            refresh(g, now);
            textFlush();
            lastDraw = now;
        }
        if (g.saveFailed)
            g.view.warning = msgSaveFailed;
        if (!changed) {
            redrawIfResized();
            if (!g.link)
                std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
    }
    persist(g, true);
    mouseReporting(false);
    showScreen(nullptr);
    setTextColor(7);  // a clean screen in the plain attribute
    clrscr();
    textFlush();
    if (g.link)
        g.link->close();
}

std::string newGameId() {
    unsigned char bytes[16];
    randomBytes(bytes, sizeof bytes);
    return toHex(bytes, sizeof bytes);
}

// Whether Esc is among the keys typed so far; the others are dropped.
bool escPressed() {
    while (keysPending())
        if (readKey() == keyEsc)
            return true;
    return false;
}

}  // namespace

bool isNetGame(const std::string &recordPath) {
    std::error_code error;
    return std::filesystem::exists(secretsPath(recordPath), error);
}

int hostGame(const PlayOptions &options) {
    NetSecrets secrets;
    secrets.role = DealSide::host;
    secrets.code = net::newJoinCode();
    secrets.port = options.port;
    secrets.name = options.name.empty() ? loginName() : options.name;
    secrets.deal = drawSecrets();
    NetGame g(secrets);
    std::string why;
    std::unique_ptr<net::Listener> listener = net::Listener::open(secrets.port, secrets.code, &why);
    if (!listener) {
        printLine(say(msgCannotHost, {std::to_string(secrets.port), why}));
        return 1;
    }
    g.secrets.port = listener->port();
    printLine(say(msgWaiting, {std::to_string(listener->port())}));
    std::string addresses;
    for (const std::string &address : listener->addresses())
        addresses += (addresses.empty() ? "" : ", ") + address;
    printLine(say(msgAddresses, {addresses}));
    if (!listener->addresses().empty())
        g.secrets.address = listener->addresses().front();
    printLine(say(msgCode, {net::showJoinCode(secrets.code)}));
    net::HostEvent event;
    while (true) {
        if (escPressed())
            return 0;
        if (!listener->next(&event, 50))
            continue;
        if (event.kind == net::HostEvent::Kind::wrongCode)
            printLine(say(msgWrongCode, {escapeControls(event.address)}));
        else if (event.kind == net::HostEvent::Kind::blocked)
            printLine(say(msgBlocked, {escapeControls(event.address)}));
        else if (event.kind == net::HostEvent::Kind::joined)
            break;
    }
    g.link = std::move(event.link);
    listener.reset();  // one opponent: the port is free until the line drops
    DuelTerms terms;
    terms.gameId = newGameId();
    terms.rules = options.rules;
    terms.clock = options.clock;
    terms.hostName = g.secrets.name;
    g.duel.propose(terms);
    flush(g);
    playLoop(g);
    return g.duel.faulted() && g.duel.faultBy() != g.duel.me() ? 3 : 0;
}

int joinGame(const PlayOptions &options) {
    std::string code;
    if (!net::parseJoinCode(options.code, &code)) {
        if (!options.code.empty()) {
            printLine(std::string(msgBadCode));
            return 1;
        }
        textPutUtf8(msgAskCode);
        textFlush();
        std::string typed;
        if (!std::getline(std::cin, typed) || !net::parseJoinCode(typed, &code)) {
            printLine(std::string(msgBadCode));
            return 1;
        }
    }
    NetSecrets secrets;
    secrets.role = DealSide::join;
    secrets.code = code;
    secrets.address = options.join;
    secrets.name = options.name.empty() ? loginName() : options.name;
    secrets.deal = drawSecrets();
    NetGame g(secrets);
    printLine(say(msgConnecting, {escapeControls(options.join)}));
    std::string host;
    unsigned short port;
    if (!net::parseHostPort(options.join, &host, &port)) {
        printLine(say(msgCannotJoin, {escapeControls(options.join), "HOST[:PORT]"}));
        return 1;
    }
    net::Joiner joiner(host, port, code);
    net::JoinEvent event;
    while (true) {
        if (escPressed())
            return 0;
        if (!joiner.next(&event, 50))
            continue;
        if (event.kind == net::JoinEvent::Kind::connected)
            break;
        if (event.kind == net::JoinEvent::Kind::refused)
            printLine(std::string(msgRefusedCode));
        else if (event.kind == net::JoinEvent::Kind::notHost)
            printLine(std::string(msgNotTheHost));
        else
            printLine(say(msgCannotJoin, {escapeControls(options.join), escapeControls(event.text)}));
        return event.kind == net::JoinEvent::Kind::failed ? 1 : 3;
    }
    g.link = std::move(event.link);
    // The host's terms, shown before the game starts.
    net::LinkEvent message;
    while (g.duel.terms().gameId.empty()) {
        if (escPressed())
            return 0;
        if (!g.link->next(&message, 50))
            continue;
        if (message.kind != net::LinkEvent::Kind::message || !g.duel.receive(message.text, nowMs())) {
            printLine(say(msgCannotJoin, {escapeControls(options.join), escapeControls(message.text + g.duel.fault())}));
            return 3;
        }
    }
    const DuelTerms &terms = g.duel.terms();
    printLine(say(msgTerms, {escapeControls(terms.hostName), ruleSetText(terms.rules), timeControlText(terms.clock)}));
    printLine(std::string(msgAcceptTerms));
    // The host may leave while its terms are read: said at once.
    for (bool accepted = false; !accepted;) {
        while (keysPending() && !accepted) {
            int key = readKey();
            if (key == keyEsc)
                return 0;
            accepted = key == keySpace;
        }
        if (!accepted && g.link->next(&message, 20)) {
            printLine(say(msgCannotJoin, {escapeControls(options.join), escapeControls(message.text)}));
            return 1;
        }
    }
    g.duel.accept(g.secrets.name);
    flush(g);
    playLoop(g);
    return g.duel.faulted() && g.duel.faultBy() != g.duel.me() ? 3 : 0;
}

int resumeNetGame(const PlayOptions &, const std::string &recordPath) {
    NetSecrets secrets;
    std::string why;
    if (!loadSecrets(secretsPath(recordPath), &secrets, &why)) {
        printLine(say(msgNoResumeHere, {recordPath, why}));
        return 2;
    }
    NetGame g(secrets);
    g.recordPath = recordPath;
    loadRecord(recordPath, &g.record, &why);
    std::int64_t now = nowMs();
    for (const Exchanged &message : secrets.transcript)
        g.duel.replay(message, now);
    g.savedCount = g.duel.transcript().size();
    g.duel.catchUp(now);
    startReconnecting(g);
    g.view.warning = say(msgReconnecting, {otherName(g)});
    playLoop(g);
    return 0;
}
