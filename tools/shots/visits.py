"""The visit scripts of tests/shots/: driver commands with "shot NAME" lines where a screen is shown, split
into runs of the program by "#! next-run" (the same data folder) and "#! fresh" (a new one) lines."""


def read(path, shot_line):
    """Runs of the script: [(lines, names, fresh)], each "shot NAME" turned into shot_line(name, index)."""
    runs = [([], [], True)]
    count = 0
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if line.strip() in ("#! next-run", "#! fresh"):
                runs.append(([], [], line.strip() == "#! fresh"))
                continue
            lines, names, _ = runs[-1]
            if words[:1] == ["shot"] and len(words) == 2:
                count += 1
                names.append(words[1])
                line = shot_line(words[1], count) + "\n"
            lines.append(line)
    return runs
