"""scripts/layers on a small tree of its own, with one include, line or link planted in each run, and on the project's
tree with the links of its build, given as the first argument."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

project = Path(__file__).resolve().parents[2]
layers = project / "scripts" / "layers"
linked_by_the_build = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else None

# Two families over a base, as the vacations stand on the vacation balances and beside the bonus, and the sample
# company over them, where the tests stand; one family shares the files of its own folder between two subfolders that
# do not include each other.
statement = """# The layers of a small tree.

sample/       upper/ beside/ family/
upper/        middle/
middle/       base/
beside/       base/
family/one/   family/
family/two/   family/
family/       base/
base/
"""

architecture = f"""# Architecture

    src/sample/       the company
    src/upper/        above
    src/middle/       between
    src/beside/       beside
    src/family/       a family, and its two
    src/family/one/     one
    src/family/two/     two
    src/base/         the bottom

```layers
{statement.split(chr(10), 2)[2]}```
"""

# The links of a build of the small tree, as src/CMakeLists.txt writes them.
linked = """vorta_sample sample/ vorta_upper;vorta_beside;vorta_family;
vorta_upper upper/ vorta_middle;
vorta_middle middle/ vorta_base;
vorta_beside beside/ vorta_base;fmt::fmt
vorta_family family/ vorta_base;
vorta_base base/ ;
"""

files = ["src/sample/sample.h", "src/upper/upper.h", "src/middle/middle.h", "src/beside/beside.h",
         "src/family/shared.h", "src/family/one/one.h", "src/family/two/two.h", "src/base/base.h",
         "src/base/header_only.h", "tests/base/base_test.cpp", "tests/upper/upper_test.cpp"]


def run_on(planted_in=None, text="", replace=None, with_links=False, files_too=(), without=()):
    """scripts/layers on the small tree, with `text` appended to the file `planted_in`, or with `replace` (old, new)
    applied to it, with the headers `files_too` and without the files `without`; with the links of linked.txt if
    `with_links`."""
    with tempfile.TemporaryDirectory() as folder:
        tree = Path(folder)
        contents = {"src/layers.txt": statement, "docs/architecture.md": architecture, "linked.txt": linked}
        contents.update({file: "#pragma once\n" for file in [*files, *files_too]})
        for file in without:
            del contents[file]
        if planted_in:
            contents[planted_in] = contents.get(planted_in, "") + text
            if replace:
                assert replace[0] in contents[planted_in], replace
                contents[planted_in] = contents[planted_in].replace(*replace)
        for file, content in contents.items():
            (tree / file).parent.mkdir(parents=True, exist_ok=True)
            (tree / file).write_text(content, encoding="utf-8")
        arguments = ["--linked", str(tree / "linked.txt")] if with_links else []
        return subprocess.run([sys.executable, str(layers), *arguments, str(tree)], capture_output=True, text=True)


class Layers(unittest.TestCase):
    def assertRefused(self, result, why):
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn(why, result.stderr)

    def test_an_include_passes_only_where_the_folder_of_its_file_stands_on_the_folder_included(self):
        cases = [
            # planted in, include, why it fails (None: it passes)
            ("src/upper/upper.h", "middle/middle.h", None),
            ("src/upper/upper.h", "base/base.h", None),
            ("src/upper/upper.h", "beside/beside.h", "src/upper/ does not stand on src/beside/"),
            ("src/beside/beside.h", "middle/middle.h", "src/beside/ does not stand on src/middle/"),
            ("src/family/shared.h", "family/one/one.h", "src/family/ does not stand on src/family/one/"),
            ("src/family/one/one.h", "family/shared.h", None),
            ("src/family/one/one.h", "family/two/two.h", "src/family/one/ does not stand on src/family/two/"),
            ("src/family/one/one.h", "base/base.h", None),
            ("src/base/header_only.h", "sample/sample.h", "src/base/ does not stand on src/sample/"),
            ("src/base/header_only.h", "base/base.h", None),
            ("tests/base/base_test.cpp", "family/one/one.h", None),
            ("tests/upper/upper_test.cpp", "middle/middle.h", None),
        ]
        for planted_in, include, why in cases:
            with self.subTest(planted_in=planted_in, include=include):
                result = run_on(planted_in, f'#include "{include}"\n')
                if why is None:
                    self.assertEqual(result.returncode, 0, result.stderr)
                else:
                    self.assertRefused(result, f"{planted_in}:2: includes {include}, but {why}")

    def test_a_statement_that_leaves_out_a_folder_or_goes_round_is_refused(self):
        cases = [
            # planted in, text appended, line replaced, why
            ("src/family/three/three.h", "", None, "src/family/three/ is not in src/layers.txt"),
            ("src/lost/lost.h", "", None, "src/lost/ is not in src/layers.txt"),
            ("src/layers.txt", "", ("base/\n", "base/         upper/\n"),
             "the layers go round: upper/ -> middle/ -> base/ -> upper/"),
            ("src/layers.txt", "", ("middle/       base/", "middle/       base/ floor/"),
             "middle/ stands on floor/, which is not listed"),
            ("src/layers.txt", "gone/\n", None, "src/gone/ does not exist"),
        ]
        for planted_in, text, replace, why in cases:
            with self.subTest(why=why):
                self.assertRefused(run_on(planted_in, text, replace), why)

    def test_a_folder_inside_another_stands_on_it_or_is_stood_on_by_it(self):
        # A family that the line of the folder that gathers the families leaves out: its includes would pass, and
        # only the build would fail.
        result = run_on("src/layers.txt", "family/three/ base/\n", files_too=["src/family/three/three.h"])
        self.assertRefused(result, "src/layers.txt: src/family/three/ is inside src/family/, which does not stand on "
                           "it, nor does it stand on src/family/: add it to the line of family/")
        gathered = run_on("src/layers.txt", "family/three/ base/\n", ("family/       base/", "family/  family/three/"),
                          files_too=["src/family/three/three.h"])
        self.assertNotIn("is inside", gathered.stderr)

    def test_links_that_the_build_did_not_write_are_refused(self):
        self.assertRefused(run_on(with_links=True, without=["linked.txt"]),
                           "linked.txt does not exist: the build writes it when its configuration ends")

    def test_the_document_shows_the_statement_as_it_is(self):
        drifted = run_on("docs/architecture.md", "", ("upper/        middle/", "upper/        middle/ beside/"))
        self.assertRefused(drifted,
                           "docs/architecture.md: its ```layers block is not the lines of src/layers.txt as they are")
        self.assertRefused(run_on("docs/architecture.md", architecture),
                           "docs/architecture.md shows the layers 2 times, not once")

    def test_the_document_lists_each_folder_of_the_statement_once(self):
        cases = [
            # line replaced, why
            (("    src/middle/       between\n", ""), "its list of folders leaves out src/middle/"),
            (("    src/family/two/     two\n", ""), "its list of folders leaves out src/family/two/"),
            (("    src/base/ ", "    src/bottom/ "), "its list of folders names src/bottom/, which is not in"),
            (("    src/base/         the bottom\n", "    src/base/         the bottom\n    src/base/  again\n"),
             "its list of folders names src/base/ twice"),
        ]
        for replace, why in cases:
            with self.subTest(why=why):
                self.assertRefused(run_on("docs/architecture.md", "", replace), f"docs/architecture.md: {why}")

    def test_each_library_links_what_its_folder_stands_on(self):
        self.assertEqual(run_on(with_links=True).returncode, 0)
        cases = [
            # line replaced in the links, why
            (("vorta_upper upper/ vorta_middle;", "vorta_upper upper/ vorta_middle;vorta_beside"),
             "the library of src/upper/ links src/beside/, which src/layers.txt does not let it stand on"),
            (("vorta_upper upper/ vorta_middle;", "vorta_upper upper/ vorta_base;"),
             "src/layers.txt lets src/upper/ stand on src/middle/, which its library does not link"),
            (("vorta_family family/ vorta_base;", "vorta_family family/one/ vorta_base;"),
             "src/family/ is in no library of the build"),
            (("vorta_base base/ ;", "vorta_base base/ ;\nvorta_lost lost/ vorta_base"),
             "vorta_lost is built from src/lost/, which is not in src/layers.txt"),
        ]
        for replace, why in cases:
            with self.subTest(why=why):
                self.assertRefused(run_on("linked.txt", "", replace, with_links=True), why)

    def test_a_layer_inside_a_library_stands_on_nothing_that_its_library_does_not_link(self):
        result = run_on("src/layers.txt", "", ("family/one/   family/", "family/one/   family/ middle/"),
                        with_links=True)
        self.assertRefused(result, "src/layers.txt lets src/family/one/ stand on src/middle/, which the library of "
                           "src/family/ does not link")

    def test_the_project_keeps_its_layers(self):
        result = subprocess.run([sys.executable, str(layers)], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)

    @unittest.skipIf(linked_by_the_build is None, "the links of a build are given when ctest runs this")
    def test_the_project_links_as_its_layers_say(self):
        result = subprocess.run([sys.executable, str(layers), "--linked", str(linked_by_the_build)],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
