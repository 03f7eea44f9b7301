"""The checks the build runs over the repository, tried on small cases of what they must find.

    python3 -m unittest tools.test_checks        (from the repository root)
"""
import os
import tempfile
import unittest

from tools import check_art, check_engine_face, check_process_state
from tools.artkit import REPOSITORY

FIXTURE = os.path.join("tests", "fixtures", "process-state")


class ProcessStateCheck(unittest.TestCase):
    def test_reports_exactly_the_variables_nothing_resets_or_keeps(self):
        found = check_process_state.unaccounted([FIXTURE])
        where = sorted(line.split(": ", 1)[0].replace(FIXTURE + os.sep, "") for line in found)
        self.assertEqual(where, ["Counter.cpp:15", "Counter.cpp:4", "Widget.cpp:4", "Widget.cpp:8", "Widget.h:6"])

    def test_the_repository_is_read(self):
        names = [d[1] for d in check_process_state.declarations(
            os.path.join(REPOSITORY, "engine", "audio", "AudioSetup.cpp"))]
        self.assertIn("toldSilent", names)


class ArtCheck(unittest.TestCase):
    def files(self, root, contents):
        for rel, text in contents.items():
            os.makedirs(os.path.join(root, os.path.dirname(rel)), exist_ok=True)
            with open(os.path.join(root, rel), "w") as f:
                f.write(text)

    def test_names_changed_missing_and_stale_templates(self):
        with tempfile.TemporaryDirectory() as resources, tempfile.TemporaryDirectory() as fresh:
            self.files(resources, {"Menus/A.json": "{}\n", "Menus/B.json": "{ }\n", "Menus/Old.json": "{}\n",
                                   "Other/Hand.json": "{}\n"})
            self.files(fresh, {"Menus/A.json": "{}\n", "Menus/B.json": "{}\n", "Menus/C.json": "{}\n"})
            problems = check_art.check(resources, fresh)
        self.assertEqual(sorted(p.split(":")[0] for p in problems), ["Menus/B.json", "Menus/C.json", "Menus/Old.json"])

    def test_every_generator_is_found(self):
        self.assertIn("tools.menuart.make_menus", check_art.generators())
        self.assertIn("tools.racerart.make_looks", check_art.generators())


class EngineFaceCheck(unittest.TestCase):
    FIXTURE = os.path.join("tests", "fixtures", "engine-face")

    def test_reports_internal_includes_outside_the_engine_and_in_public_headers(self):
        found = check_engine_face.leaks([os.path.join(self.FIXTURE, "engine"), os.path.join(self.FIXTURE, "src")])
        where = sorted(line.split(": ", 1)[0].replace(self.FIXTURE + os.sep, "") for line in found)
        self.assertEqual(where, ["engine/widgets/Button.h:4", "src/Game.cpp:3"])

    def test_reports_headers_in_no_index_and_index_lines_that_name_nothing(self):
        found = check_engine_face.unindexed(os.path.join(self.FIXTURE, "engine"))
        self.assertEqual(len(found), 2, found)
        self.assertIn("lists widgets/Gone.h", found[0])
        self.assertIn("widgets/Slider.h: in no index", found[1])

    def test_the_repository_is_read(self):
        self.assertIn(os.path.join(REPOSITORY, "engine", "render", "RenderSetup.h"),
                      list(check_engine_face.public_files(["engine"])))


if __name__ == "__main__":
    unittest.main()
