#!/usr/bin/env python3
"""The manual page says what the game does: every option of `--help` is in its OPTIONS and no
other, the values an option takes are all named, every console command `help` lists is in its
CONSOLE LANGUAGE (the window's own under "In the window") and no other, its version is the
game's, and man renders it without a warning.

Usage: manual_matches_help.py MORDANE MANUAL [desktop]
  desktop: the build has the window, so the window's commands are checked too (offscreen).
"""
import os
import re
import shutil
import subprocess
import sys

failures = []


def fail(text):
    failures.append(text)


def run(args, extra_env=None):
    env = dict(os.environ)
    env.update(extra_env or {})
    done = subprocess.run(args, capture_output=True, text=True, env=env, timeout=60)
    return done.returncode, done.stdout, done.stderr


def roff_args(text):
    """The arguments of a macro line, quoted or not."""
    return [a if q == "" else q for q, a in re.findall(r'"((?:[^"\\]|\\.)*)"|(\S+)', text)]


def plain(text):
    for roff, char in (("\\(dq", '"'), ("\\-", "-"), ("\\e", "\\"), ("\\fI", ""), ("\\fB", ""),
                       ("\\fR", ""), ("\\fP", ""), ("\\&", "")):
        text = text.replace(roff, char)
    return " ".join(text.split())


def tag_text(line):
    """What a `.TP` tag line shows: .B and .I join their arguments with spaces, the alternating
    font macros without."""
    match = re.match(r"\.(B|I|BI|BR|IR|IB|RB|RI)\s+(.*)", line)
    if not match:
        return plain(line)
    joiner = " " if match.group(1) in ("B", "I") else ""
    return plain(joiner.join(roff_args(match.group(2))))


def sections(lines):
    """Each .SH / .SS heading with the lines under it."""
    found = {}
    current = None
    for line in lines:
        heading = re.match(r"\.(SH|SS)\s+(.*)", line)
        if heading:
            current = plain(heading.group(2).strip('"'))
            found[current] = []
        elif current is not None:
            found[current].append(line)
    return found


def entries(lines):
    """The tags of a section's .TP paragraphs, each with the body text that follows them."""
    result = []
    i = 0
    while i < len(lines):
        if lines[i].startswith(".TP") and i + 1 < len(lines):
            tag = tag_text(lines[i + 1])
            body = []
            i += 2
            while i < len(lines) and not lines[i].startswith(".TP"):
                body.append(lines[i])
                i += 1
            result.append((tag, plain(" ".join(body))))
        else:
            i += 1
    return result


def help_options(text):
    options = {}
    for line in text.splitlines():
        match = re.match(r"\s+(?:-\w,)?(--[\w-]+)(\s+\S+)?", line)
        if match:
            choices = re.search(r":\{([^}]*)\}", match.group(2) or "")
            options[match.group(1)] = choices.group(1).split(",") if choices else []
    return options


def main():
    mordane, manual = sys.argv[1], sys.argv[2]
    desktop = len(sys.argv) > 3 and sys.argv[3] == "desktop"
    with open(manual, encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f if not line.startswith('.\\"')]
    page = sections(lines)
    for name in ("OPTIONS", "CONSOLE LANGUAGE", "Commands", "In the window", "EXIT STATUS", "FILES"):
        if name not in page:
            fail(f"{manual}: no section {name}")
    if failures:
        return

    code, out, err = run([mordane, "--help"])
    if code != 0:
        fail(f"--help exited {code}: {err}")
    wanted = help_options(out)
    documented = {}
    for tag, body in entries(page["OPTIONS"]):
        for option in re.findall(r"--[\w-]+", tag):
            documented[option] = tag + " " + body
    for option in sorted(set(wanted) - set(documented)):
        fail(f"{manual}: OPTIONS lacks {option}, which --help lists")
    for option in sorted(set(documented) - set(wanted)):
        fail(f"{manual}: OPTIONS has {option}, which --help does not list")
    for option, choices in wanted.items():
        for choice in choices:
            if option in documented and not re.search(rf"\b{re.escape(choice)}\b", documented[option]):
                fail(f"{manual}: {option} does not name its value {choice}")

    code, out, err = run([mordane, "--version"])
    th = next((line for line in lines if line.startswith(".TH")), "")
    if out.strip() not in " ".join(roff_args(th[3:])):
        fail(f"{manual}: .TH says {th!r}, the game says {out.strip()!r}")

    def listed(args, env=None):
        code, out, err = run([mordane, "--profile", ":memory:", "--log-level", "off", *args,
                              "--exec", "help; quit"], env)
        if code != 0:
            fail(f"help in {' '.join(args) or 'the window'} exited {code}: {err}")
        return {line.strip() for line in out.splitlines() if line.strip() and not line.startswith("[")}

    headless = listed(["--headless"])
    commands = {tag for tag, _ in entries(page["Commands"])}
    for form in sorted(headless - commands):
        fail(f"{manual}: Commands lacks \"{form}\", which help lists")
    for form in sorted(commands - headless):
        fail(f"{manual}: Commands has \"{form}\", which help does not list")
    if desktop:
        window = listed([], {"SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy"}) - headless
        in_window = {tag for tag, _ in entries(page["In the window"])}
        for form in sorted(window - in_window):
            fail(f"{manual}: In the window lacks \"{form}\", which the window's help lists")
        for form in sorted(in_window - window):
            fail(f"{manual}: In the window has \"{form}\", which the window's help does not list")

    if shutil.which("man"):
        code, out, err = run(["man", "--warnings", "-l", manual], {"LC_ALL": "C.UTF-8", "MANWIDTH": "80"})
        if code != 0 or err.strip():
            fail(f"man -l {manual} warns: {err.strip()}")
        elif "EXIT STATUS" not in out:
            fail(f"man -l {manual} rendered no EXIT STATUS")
    else:
        print("man is not installed: the page was not rendered")


main()
for line in failures:
    print("FAIL: " + line)
sys.exit(1 if failures else 0)
