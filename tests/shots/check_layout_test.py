#!/usr/bin/env python3
"""The layout check on small trees: what it must flag and what it must let pass."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layout  # noqa: E402


def node(kind, name, box, children=(), **kw):
    return dict(type=kind, name=name, box=list(box), visible=True, children=list(children), **kw)


class Faults(unittest.TestCase):
    def test_cases(self):
        ok_button = node("Button", "ok", (100, 100, 120, 60))
        cases = [
            ("two buttons overlapping", [ok_button, node("Button", "no", (200, 110, 120, 60))], [],
             [("overlap", "no", "ok")]),
            ("a text over a button", [ok_button, node("Label", "title", (150, 140, 200, 40), text="题")], [],
             [("overlap", "ok", "title")]),
            ("a caption inside its button", [ok_button, node("Label", "cap", (110, 110, 60, 30), text="好")], [], []),
            ("a caption as the button's child",
             [node("Button", "b", (0, 0, 50, 50), [node("Label", "t", (0, 0, 90, 20), text="x")])], [], []),
            ("a button off the screen", [node("Button", "far", (500, 900, 80, 80))], [], [("outside", "far")]),
            ("a hidden button", [ok_button, dict(node("Button", "gone", (100, 100, 50, 50)), visible=False)], [], []),
            ("an empty text", [ok_button, node("Label", "blank", (100, 100, 50, 50), text=" ")], [], []),
            ("an exempted pair", [ok_button, node("Button", "no", (200, 110, 120, 60))],
             [("overlap", "ok", "no", "fixed")], []),
            ("a scrolled map", [node("Button", "level_9", (0, 1200, 90, 90))], [check_layout.SCROLLED], []),
        ]
        for what, kids, exempt, want in cases:
            with self.subTest(what):
                bad, stale = check_layout.faults(node("Layer", "panel", (0, 0, 540, 960), kids), exempt)
                self.assertEqual(bad, want)
                self.assertEqual(stale, [])

    def test_an_exemption_no_longer_needed_is_reported(self):
        e = ("overlap", "a", "b", "fixed")
        bad, stale = check_layout.faults(node("Layer", "p", (0, 0, 540, 960)), [e])
        self.assertEqual((bad, stale), ([], [e]))


if __name__ == "__main__":
    unittest.main()
