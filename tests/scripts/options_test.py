#!/usr/bin/env python3
"""Every script of bench/ and scripts/, and test.sh, answers -h and --help
with its usage and refuses an option it does not know with 2, doing nothing
else: bench/make-bent-strips.py --help wrote its slabs into a folder named
"--help".

The scripts run from a copy of their folders in a temporary tree, so that
one that takes an option for a target or a folder acts on an empty project,
with apt-get, update-alternatives and npm standing in as commands that fail.

    tests/scripts/options_test.py SOURCE_DIR
"""

import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

SOURCE = None
# The commands that would change the machine, if a script went on.
STAND_INS = ("apt-get", "update-alternatives", "npm")
# Sourced by the others, never run.
SOURCED = ("scripts/usage.sh",)


def scripts(root):
    """The scripts, as paths from the root."""
    found = ["test.sh"]
    for folder in ("bench", "scripts"):
        for name in sorted(os.listdir(os.path.join(root, folder))):
            script = folder + "/" + name
            if name.endswith((".py", ".sh")) and script not in SOURCED:
                found.append(script)
    return found


class ScriptOptions(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.mkdtemp()
        for folder in ("bench", "scripts"):
            shutil.copytree(os.path.join(SOURCE, folder), os.path.join(self.tree, folder))
        shutil.copy2(os.path.join(SOURCE, "test.sh"), self.tree)
        stand_ins = os.path.join(self.tree, "stand-ins")
        os.mkdir(stand_ins)
        for command in STAND_INS:
            path = os.path.join(stand_ins, command)
            with open(path, "w") as out:
                out.write("#!/bin/sh\necho \"%s was run\" >&2\nexit 1\n" % command)
            os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
        self.environment = dict(os.environ, PATH=stand_ins + os.pathsep + os.environ["PATH"])
        self.work = os.path.join(self.tree, "work")
        os.mkdir(self.work)

    def tearDown(self):
        shutil.rmtree(self.tree)

    def run_script(self, script, argument):
        interpreter = sys.executable if script.endswith(".py") else "bash"
        return subprocess.run([interpreter, os.path.join(self.tree, script), argument], cwd=self.work,
                              env=self.environment, capture_output=True, text=True, timeout=120)

    def test_scripts_are_found(self):
        found = scripts(SOURCE)
        for script in ("bench/make-bent-strips.py", "bench/make-circle.py", "scripts/build.sh",
                       "scripts/check-includes.py"):
            self.assertIn(script, found)

    def test_help_shows_the_usage(self):
        for script in scripts(SOURCE):
            for argument in ("-h", "--help"):
                with self.subTest(script=script, argument=argument):
                    run = self.run_script(script, argument)
                    self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
                    self.assertIn(os.path.basename(script), run.stdout)
                    self.assertEqual(os.listdir(self.work), [], "the script wrote into its folder")

    def test_an_unknown_option_is_refused(self):
        for script in scripts(SOURCE):
            with self.subTest(script=script):
                run = self.run_script(script, "--no-such-option")
                self.assertEqual(run.returncode, 2, run.stdout + run.stderr)
                self.assertNotEqual(run.stderr.strip(), "", "refused without a word")
                self.assertEqual(os.listdir(self.work), [], "the script wrote into its folder")

    def test_sanitize_refuses_an_unknown_option_without_ctest(self):
        # On a fresh machine ctest comes with the packages the script would
        # install: it checks the options before, against Debian 12's list.
        path = os.path.join(self.tree, "stand-ins", "ctest")
        with open(path, "w") as out:
            out.write("#!/bin/sh\nexit 127\n")
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
        for argument, code in (("--no-such-option", 2), ("-Z", 2), ("-h", 0)):
            with self.subTest(argument=argument):
                run = self.run_script("scripts/sanitize.sh", argument)
                self.assertEqual(run.returncode, code, run.stdout + run.stderr)
                self.assertNotIn("was run", run.stderr)
                self.assertEqual(os.listdir(self.work), [], "the script wrote into its folder")


if __name__ == "__main__":
    SOURCE = os.path.abspath(sys.argv.pop(1))
    unittest.main()
