#!/usr/bin/env python3
"""Whether two builds of banqi-engine choose alike: the move and score each
gives at a fixed depth on a corpus of seeded positions from random games.

    scripts/compare-engines.py BEFORE AFTER [--positions 200] [--depth 4] [--seed 1]

BEFORE and AFTER are banqi-engine programs. Position i comes from a deal
and a line of random legal moves both drawn from seed + i; each engine is
sent `newgame`, the position (as `position ... moves ...`, flips with the
piece the deal put there) and `go depth N`. Prints every position whose
move or score differs, then how many were compared, how many differ, and
how many more differ only in the nodes searched or the line of play;
exits 1 when a move or score differs. A figure for a restructure's closing note, not a test.
"""
import argparse
import random
import subprocess
import sys

START = "XXXXXXXX/XXXXXXXX/XXXXXXXX/XXXXXXXX - 0 -"
# One side's set in the protocol's letters: general, advisors, elephants,
# chariots, horses, cannons, soldiers; black is lower case.
SET = "KGGMMRRNNCCPPPPP"


class Engine:
    def __init__(self, path):
        self.proc = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, bufsize=1)
        self.ask("banqi", "banqiok")

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def ask(self, line, until):
        """Sends line; the answers up to and with the first that starts with until."""
        self.send(line)
        lines = []
        while True:
            answer = self.proc.stdout.readline()
            if not answer:
                sys.exit("banqi-engine ended after: " + line)
            lines.append(answer.rstrip("\n"))
            if lines[-1].startswith(until):
                return lines

    def close(self):
        self.send("quit")
        self.proc.wait()


def cell_index(text):
    return (int(text[1]) - 1) * 8 + ord(text[0]) - ord("a")


def position(seed, engine):
    """A position reached by random legal moves from a seeded deal, as the
    `position` command's arguments, or None when the game ended first."""
    rng = random.Random(seed)
    deal = list(SET + SET.lower())
    rng.shuffle(deal)
    moves = []
    for _ in range(rng.randint(2, 80)):
        command = "position " + START + (" moves " + " ".join(moves) if moves else "")
        error = [line for line in engine.ask(command + "\nisready", "readyok") if line.startswith("error")]
        if error:
            sys.exit(f"seed {seed}: {error[0]}")
        legal = engine.ask("legal", "legal")[-1].split()[1:]
        if legal == ["none"] or not legal:
            return None
        move = rng.choice(legal)
        moves.append(move + f"({deal[cell_index(move)]})" if len(move) == 2 else move)
    return START + (" moves " + " ".join(moves) if moves else "")


def answer(engine, where, depth):
    """The choice of a search to depth: its last score and its bestmove;
    and how it got there: the last info line's nodes and line of play."""
    engine.send("newgame")
    engine.send("position " + where)
    lines = engine.ask(f"go depth {depth}", "bestmove")
    infos = [line for line in lines if " score " in line]
    if not infos:
        return (None, lines[-1]), None
    last = infos[-1]
    score = last.split(" score ")[1].split(" nodes ")[0]
    nodes = last.split(" nodes ")[1].split(" ")[0]
    return (score, lines[-1]), (nodes, last.split(" pv ")[-1])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--positions", type=int, default=200)
    parser.add_argument("--depth", type=int, default=4)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    before, after = Engine(args.before), Engine(args.after)
    compared = differ = searched_otherwise = 0
    seed = args.seed
    while compared < args.positions:
        where = position(seed, after)
        seed += 1
        if where is None:
            continue
        (a, a_how), (b, b_how) = answer(before, where, args.depth), answer(after, where, args.depth)
        compared += 1
        if a != b:
            differ += 1
            print(f"differs: position {where}\n  before {a}\n  after  {b}", flush=True)
        elif a_how != b_how:
            searched_otherwise += 1
    before.close()
    after.close()
    print(f"{compared} positions compared at depth {args.depth}: {differ} differ in move or score; "
          f"{searched_otherwise} more in nodes or line of play")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
