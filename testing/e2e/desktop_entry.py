#!/usr/bin/env python3
"""The installed desktop entry starts the program as a desktop does it.

Usage: desktop_entry.py BUILD_DIR OUT_DIR

Installs the build into a scratch prefix (cmake --install), reads the entry's Exec line, puts a
WAV in place of its file code (%f, as a file manager's "Open with" does), and runs the command
with only the prefix's bin folder added to PATH, on a private virtual display with a fresh home
folder. Passes when the main window comes up titled with the file; also checks that the entry
names its icon and that the icon and the help pages are installed.
"""

import os
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from audio_checks import check, make_tone  # noqa: E402
from x_session import TestFailure, XSession  # noqa: E402


def entry_fields(path):
    fields = {}
    with open(path, encoding="utf-8") as entry:
        section = None
        for line in entry:
            line = line.strip()
            if line.startswith("["):
                section = line
            elif section == "[Desktop Entry]" and "=" in line:
                key, value = line.split("=", 1)
                fields[key] = value
    return fields


def exec_command(exec_line, file_name):
    """The Exec line's words with the field codes replaced as the desktop does: %f and %F by the
    file, %u and %U by its URL, the others dropped, %% as %."""
    words = []
    for word in shlex.split(exec_line):
        if word in ("%f", "%F"):
            words.append(file_name)
        elif word in ("%u", "%U"):
            words.append("file://" + file_name)
        elif len(word) == 2 and word[0] == "%" and word != "%%":
            continue
        else:
            words.append(word.replace("%%", "%"))
    return words


def main():
    build, out_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(out_dir, exist_ok=True)
    scratch = tempfile.mkdtemp(prefix="quillon-desktop-")
    prefix = os.path.join(scratch, "prefix")
    home = os.path.join(scratch, "home")
    try:
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        entry = os.path.join(prefix, "share", "applications", "quillon.desktop")
        check(os.path.isfile(entry), "no desktop entry at %s" % entry)
        fields = entry_fields(entry)
        check(fields.get("Type") == "Application", "the entry's type is %s" % fields.get("Type"))
        check("audio/x-wav" in fields.get("MimeType", "").split(";"), "the entry does not open WAV files")
        icon = os.path.join(prefix, "share", "icons", "hicolor", "48x48", "apps", fields.get("Icon", "?") + ".png")
        check(os.path.isfile(icon), "the entry's icon %s is not installed" % icon)
        help_dir = os.path.join(prefix, "lib", "quillon", "help")
        check(os.path.isdir(help_dir) and os.listdir(help_dir), "no help pages beside the installed program")

        os.makedirs(os.path.join(home, ".config"))
        tone = os.path.join(home, "a tone.wav")  # a blank in the name, as a file manager passes it
        make_tone(tone, 2)
        command = exec_command(fields["Exec"], tone)
        env = {
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "PATH": os.path.join(prefix, "bin") + os.pathsep + os.environ.get("PATH", ""),
        }
        program = shutil.which(command[0], path=env["PATH"])
        check(program and program.startswith(prefix), "Exec's %s is not the installed program: %s" % (command[0], program))
        session = XSession(out_dir)
        try:
            session.start_program(command, env, "desktop-entry.log")
            session.wait_window(r"a tone\.wav - .* - Quillon$", 30)
            session.shot("started_from_desktop_entry")
        finally:
            session.close()
        print("desktop entry: '%s' starts %s and opens the file; icon and help installed" % (fields["Exec"], program))
        return 0
    except (TestFailure, subprocess.CalledProcessError, OSError) as failure:
        print("desktop entry: failed: %s" % failure, file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
