"""Runs scripts/check-include-graph on small trees written for each case."""
import importlib.machinery
import importlib.util
import os
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check-include-graph")
loader = importlib.machinery.SourceFileLoader("check_include_graph", SCRIPT)
spec = importlib.util.spec_from_loader(loader.name, loader)
check_include_graph = importlib.util.module_from_spec(spec)
loader.exec_module(check_include_graph)

# Two layers; `high` has two ordered sub-folders and a root file.
TREE = {
    "src/CMakeLists.txt": "foreach(layer low high)\n  add_subdirectory(${layer})\nendforeach()\n",
    "src/low/CMakeLists.txt": "game_library(low DEPS ZLIB::ZLIB)\n",
    "src/low/low.h": "",
    "src/high/CMakeLists.txt": "# game_library(high DEPS missing)\ngame_library(high FOLDERS first second DEPS low)\n",
    "src/high/root.h": "",
    "src/high/first/a.h": '#include "high/root.h"\n#include "low/low.h"\n',
    "src/high/first/deep/d.h": '#include "high/first/a.h"\n',
    "src/high/second/b.h": '#include "high/first/deep/d.h"\n#include "high/root.h"\n',
}

# `second` orders its own sub-folders; its root files stand lowest.
NESTED = {
    "src/high/CMakeLists.txt": "game_library(high FOLDERS first second(inner outer) DEPS low)\n",
    "src/high/second/inner/i.h": '#include "high/second/b.h"\n#include "high/first/a.h"\n',
    "src/high/second/outer/o.h": '#include "high/second/inner/i.h"\n',
}


def run(changes):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**TREE, **changes}.items():
            if text is None:
                continue
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        return check_include_graph.check(root)


class CheckIncludeGraph(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("a well-ordered tree", {}, []),
            ("FOLDERS named without DEPS", {
                "src/high/CMakeLists.txt": "game_library(high FOLDERS first second)\n",
                "src/high/first/a.h": '#include "high/root.h"\n'}, []),
            ("a folder includes a later folder", {"src/high/first/a.h": '#include "high/second/b.h"\n'
                                                                         '#include "low/low.h"\n',
                                                  "src/high/second/b.h": ""},
             ["src/high/first/a.h: includes high/second/b.h; first/ stands below second/ in the FOLDERS of high"]),
            ("a deeper folder climbs", {"src/high/first/deep/d.h": '#include "high/second/b.h"\n',
                                        "src/high/second/b.h": ""},
             ["src/high/first/deep/d.h: includes high/second/b.h; first/ stands below second/ "
              "in the FOLDERS of high"]),
            ("a root file includes a folder", {"src/high/root.h": '#include "high/first/a.h"\n',
                                               "src/high/first/a.h": '#include "low/low.h"\n'},
             ["src/high/root.h: includes high/first/a.h; the root stands below first/ in the FOLDERS of high"]),
            ("a folder outside FOLDERS", {"src/high/third/c.h": ""},
             ["src/high/third/c.h: third/ is not among the FOLDERS of high"]),
            ("a link with no include behind it", {"src/high/first/a.h": '#include "high/root.h"\n'},
             ["src/high/CMakeLists.txt: high links low, but no file of high includes low"]),
            ("an include above the layer", {"src/low/low.h": '#include "high/root.h"\n'},
             ["src/low/low.h: includes high/root.h; low does not build on high"]),
            ("a cycle", {"src/low/low.h": '#include "low/other.h"\n', "src/low/other.h": '#include "low.h"\n'},
             ["include cycle among: src/low/low, src/low/other"]),
            ("an inner order kept", NESTED, []),
            ("an inner folder climbs", {**NESTED, "src/high/second/inner/i.h": '#include "high/second/outer/o.h"\n',
                                        "src/high/second/outer/o.h": ""},
             ["src/high/second/inner/i.h: includes high/second/outer/o.h; inner/ stands below outer/ "
              "in the FOLDERS of high/second"]),
            ("an inner root includes its folder", {
                **NESTED, "src/high/second/b.h": '#include "high/second/inner/i.h"\n',
                "src/high/second/inner/i.h": '#include "high/first/a.h"\n'},
             ["src/high/second/b.h: includes high/second/inner/i.h; the root stands below inner/ "
              "in the FOLDERS of high/second"]),
            ("an inner folder climbs out to a later folder", {
                **NESTED, "src/high/CMakeLists.txt": "game_library(high FOLDERS first(deep) second DEPS low)\n",
                "src/high/first/deep/d.h": '#include "high/second/b.h"\n', "src/high/second/b.h": "",
                "src/high/second/inner/i.h": "", "src/high/second/outer/o.h": ""},
             ["src/high/first/deep/d.h: includes high/second/b.h; first/ stands below second/ "
              "in the FOLDERS of high"]),
            ("a folder outside an inner order", {**NESTED, "src/high/second/other/x.h": ""},
             ["src/high/second/other/x.h: other/ is not among the FOLDERS of high/second"]),
            ("an inner root placed above a folder", {
                **NESTED,
                "src/high/CMakeLists.txt": "game_library(high FOLDERS first second(inner . outer) DEPS low)\n",
                "src/high/second/b.h": '#include "high/second/inner/i.h"\n#include "high/second/outer/o.h"\n',
                "src/high/second/inner/i.h": '#include "high/first/a.h"\n', "src/high/second/outer/o.h": ""},
             ["src/high/second/b.h: includes high/second/outer/o.h; the root stands below outer/ "
              "in the FOLDERS of high/second"]),
            ("brackets that do not pair",
             {"src/high/CMakeLists.txt": "game_library(high FOLDERS first( second DEPS low)\n"},
             ["src/high/CMakeLists.txt: FOLDERS: a bracket is not closed"]),
            ("sub-folders left unordered", {"src/low/inner/i.h": ""},
             ["src/low/CMakeLists.txt: low has sub-folders but no FOLDERS to order them"]),
            ("a folder built apart needs no order", {
                "src/low/CMakeLists.txt": "game_library(low DEPS ZLIB::ZLIB APART tool)\n",
                "src/low/tool/t.h": '#include "low/low.h"\n'}, []),
            ("a link upward", {"src/low/CMakeLists.txt": "game_library(low DEPS high)\n",
                               "src/low/low.h": '#include "high/root.h"\n'},
             ["src/low/CMakeLists.txt: low links high, which is not below it"]),
        ]
        for name, changes, expected in cases:
            with self.subTest(name):
                self.assertEqual(run(changes), expected)


if __name__ == "__main__":
    sys.argv[1:] = []
    unittest.main()
