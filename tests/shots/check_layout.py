#!/usr/bin/env python3
"""Layout check over every screen the visit scripts of this folder reach (their "shot NAME" lines), read
from the driver's tree: in each panel of the table below no two visible buttons or texts overlap, and no
button lies outside the 540 x 960 screen. Placements the layouts fix are named exemptions."""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "shots"))
import visits  # noqa: E402

W, H = 540, 960
BUTTONS = {"Button", "MenuItemImage", "MenuItemToggle", "MenuItemSprite", "MenuItemLabel", "CheckBox"}
TEXTS = {"Label", "Text", "LabelAtlas", "TextAtlas", "TextBMFont", "LabelBMFont"}

# (script, shot) -> (panel node to check, or "" for the whole scene; exemptions). An exemption is
# ("overlap", name_a, name_b, why), ("outside", name, why) or ("scrolled", why) for a map whose buttons
# scroll past the screen's edges; "pending" in why marks a fault left open for now.
BADGE = "a prop's count badge sits on the corner of its button"
SCROLLED = ("scrolled", "the level buttons of the map scroll past the screen")
TZFE_BADGES = [("overlap", "boom", "boom_count", BADGE), ("overlap", "reorder", "reorder_count", BADGE),
               ("overlap", "undo", "undo_count", BADGE)]
# the star game's second and third badges follow the props' order, not their buttons' names
STAR_BADGES = [("overlap", "boom_count", "props_boom", BADGE), ("overlap", "props_stick", "trans_count", BADGE),
               ("overlap", "props_trans", "stick_count", BADGE)]
PANELS = {
    ("hall", "hall"): ("hallRoot", []),
    ("hall", "hall_music_off"): ("hallRoot", []),
    ("tzfe", "hall_overlay"): ("twoLayerRoot", []),
    ("tzfe", "classic"): ("", TZFE_BADGES),
    ("tzfe", "classic_moved"): ("", TZFE_BADGES),
    ("tzfe", "classic_5x5"): ("", TZFE_BADGES),
    ("tzfe", "classic_6x6"): ("", TZFE_BADGES),
    ("tzfe", "prop_offer"): ("AdLayer", []),
    ("tzfe", "exit_dialog"): ("ExitLayer", []),
    ("tzfe", "tap_merge"): ("", TZFE_BADGES),
    ("tzfe", "continue_prompt"): ("HallContinueLayer", []),
    ("tzfe", "game_over"): ("GameOverLayer", []),
    ("sudu", "hall_overlay"): ("suduLayerNode", []),
    ("sudu", "level_choice"): ("suduLelLayer", []),
    ("sudu", "play_4x4"): ("", []),
    ("sudu", "digit_entered"): ("", []),
    ("sudu", "paused"): ("", []),
    ("sudu", "continue_prompt"): ("continue_prompt", []),
    ("sudu", "hint_6x6"): ("", []),
    ("sudu", "play_9x9"): ("", []),
    ("hr", "hall_overlay"): ("hrLayerRoot", []),
    ("hr", "level_choice"): ("hrLevelRoot", []),
    ("hr", "play_3x3"): ("hr_game_layer", []),
    ("hr", "solved"): ("hr_over_holder", []),
    ("hr", "play_10x10"): ("hr_game_layer", []),
    ("elsfk", "hall"): ("elsHallRoot", []),
    ("elsfk", "endgame_panel"): ("Panel_2", []),
    ("elsfk", "timed_panel"): ("Panel_3", []),
    ("elsfk", "classic"): ("gameRoot", []),
    ("elsfk", "level_map"): ("levelMap", [SCROLLED]),
    ("elsfk", "task_dialog"): ("task", []),
    ("elsfk", "level_play"): ("levelRoot", []),
    ("elsfk", "endgame"): ("canjuRoot", [("overlap", "level_num", "stop",
                                          "pending: the top-right buttons cover the level badge")]),
    ("elsfk", "timed_rules"): ("Panel_3", []),
    ("star", "hall"): ("", []),
    ("star", "endless"): ("", STAR_BADGES),
    ("star", "pause_dialog"): ("pause_dialog", []),
    ("star", "level_map"): ("level_map", [SCROLLED]),
    ("star", "level_play"): ("", []),
    ("blockgo", "hall"): ("panel_main", []),
    ("blockgo", "introduction"): ("panel_jieshao", []),
    ("blockgo", "play"): ("", []),
    ("blockgo", "paused"): ("", []),
    ("flow", "size_choice"): ("", []),
    ("flow", "introduction"): ("flow_intro_panel", []),
    ("flow", "level_choice"): ("selectLevelRoot", []),
    ("flow", "play"): ("", []),
    ("flow", "pause_dialog"): ("flow_pause_dialog", []),
    ("flow", "won"): ("CFlowWinLayer", []),
    ("blockgo", "won"): ("BlockgoGameover", []),
    ("sudu", "result"): ("SuduGameOver", []),
    ("elsfk", "level_won"): ("gameOverSuccJ/gameOverSuccJ.ExportJson", []),
    ("elsfk", "endgame_lost"): ("elsPopup/overNode.csb", []),
    ("elsfk", "back_step_offer"): ("newPopup/backNode.csb", []),
    ("elsfk", "classic_over"): ("gameOverSucc/gameOverSucc.ExportJson", []),
    ("star", "level_won"): ("level_won", []),
    ("star", "locked_tip"): ("tip_dialog", []),
    ("star", "bonus"): ("", STAR_BADGES),
    ("star", "next_level"): ("next_level", []),
    ("star", "level_passed"): ("level_passed", []),
    ("star", "all_levels_won"): ("all_levels_won", []),
    ("star", "continue_dialog"): ("continue_dialog", []),
}


def walk(node, ancestors, out):
    if not isinstance(node, dict) or not node.get("visible") or node.get("opacity", 255) == 0:
        return
    kind = node.get("type")
    box = node.get("box") or [0, 0, 0, 0]
    if (kind in BUTTONS or kind in TEXTS) and box[2] > 0 and box[3] > 0 and \
            (kind not in TEXTS or node.get("text", "").strip()):
        out.append((node, tuple(ancestors)))
    ancestors.append(id(node))
    for c in node.get("children", []):
        walk(c, ancestors, out)
    ancestors.pop()


def find(tree, name):
    if isinstance(tree, dict):
        if (tree.get("name") or tree.get("type")) == name and tree.get("visible"):
            return tree
        for c in tree.get("children", []):
            f = find(c, name)
            if f is not None:
                return f
    return None


def label(node):
    return node.get("name") or "%s \"%s\"" % (node.get("type"), node.get("text", node.get("picture", "")))


def overlap(a, b, slack=1.0):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return min(ax + aw, bx + bw) - max(ax, bx) > slack and min(ay + ah, by + bh) - max(ay, by) > slack


def caption(text, button, slack=1.0):
    if text.get("type") not in TEXTS or button.get("type") not in BUTTONS:
        return False
    tx, ty, tw, th = text["box"]
    bx, by, bw, bh = button["box"]
    return tx >= bx - slack and ty >= by - slack and tx + tw <= bx + bw + slack and ty + th <= by + bh + slack


def key(e):
    return e[:-1] if e[0] in ("outside", "scrolled") else ("overlap",) + tuple(sorted(e[1:3]))


def faults(tree, exempt):
    items = []
    walk(tree, [], items)
    found = []
    scrolled = any(e[0] == "scrolled" for e in exempt)
    if scrolled:
        found.append(("scrolled",))
    for i, (a, anc_a) in enumerate(items):
        if a.get("type") in BUTTONS and not scrolled:
            x, y, w, h = a["box"]
            if x < -0.5 or y < -0.5 or x + w > W + 0.5 or y + h > H + 0.5:
                found.append(("outside", label(a)))
        for b, anc_b in items[i + 1:]:
            if id(a) in anc_b or id(b) in anc_a or caption(a, b) or caption(b, a):
                continue  # a caption on its own button
            if overlap(a["box"], b["box"]):
                found.append(("overlap",) + tuple(sorted((label(a), label(b)))))
    allowed = {key(e) for e in exempt}
    return [f for f in found if f not in allowed], [e for e in exempt if key(e) not in found]


def main():
    program, assets, scripts = sys.argv[1:4]
    failures = 0
    seen = set()
    for name in sorted(os.listdir(scripts)):
        if not name.endswith(".txt"):
            continue
        game = name[:-4]
        screens = []
        with tempfile.TemporaryDirectory(prefix="ph-layout-") as tmp:
            data = tmp
            for n, (lines, shots, fresh) in enumerate(visits.read(os.path.join(scripts, name),
                                                                   lambda shot, index: "dump tree")):
                data = os.path.join(tmp, "data%d" % n) if fresh else data
                script = os.path.join(tmp, "visit%d.txt" % n)
                with open(script, "w", encoding="utf-8") as f:
                    f.writelines(lines)
                proc = subprocess.run([program, "--headless", "--data-dir", data, "--assets", assets, "--seed",
                                       "1", "--script", script], capture_output=True, text=True, timeout=600)
                trees = [json.loads(l) for l in proc.stdout.splitlines() if l.startswith("{")]
                if proc.returncode != 0 or len(trees) != len(shots):
                    print(f"{game}: the visit failed (exit {proc.returncode}, {len(trees)} of {len(shots)} "
                          f"screens):\n{proc.stderr[-1500:]}")
                    failures += 1
                screens += zip(shots, trees)
        for shot, tree in screens:
            seen.add((game, shot))
            if (game, shot) not in PANELS:
                print(f"{game}/{shot}: not in the table of panels")
                failures += 1
                continue
            panel, exempt = PANELS[(game, shot)]
            root = find(tree, panel) if panel else tree
            if root is None:
                print(f"{game}/{shot}: no visible panel \"{panel}\"")
                failures += 1
                continue
            bad, stale = faults(root, exempt)
            for f in bad:
                print(f"{game}/{shot}: {f[0]}: {', '.join(f[1:])}")
                failures += 1
            for e in stale:
                if "pending" not in e[-1]:
                    print(f"{game}/{shot}: exemption no longer needed: {e}")
                    failures += 1
    for key in sorted(set(PANELS) - seen):
        print(f"{key[0]}/{key[1]}: in the table but not visited")
        failures += 1
    if failures:
        raise SystemExit(1)
    print(f"{len(seen)} screens: ok")


if __name__ == "__main__":
    main()
