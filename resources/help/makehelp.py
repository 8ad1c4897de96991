#!/usr/bin/env python3
"""Builds the window's help from the README's user sections.

The text between the README's "<!-- help begins -->" and "<!-- help ends -->"
is the help: each "## " section a page, each "### " heading an entry of the
contents under it, each <a id="sec:..."></a> a topic the program opens by its
key. Writes into the output folder:

  <app><version>.win64.qhc   the help collection the viewer is started with
  <app>.qch                  the compressed pages it registers
  index.txt                  topic key, then its page, a pair of lines each
  end-user/vorn/latex/rubyFile.txt   the same index, where the report looks

Usage: makehelp.py README.md OUTPUT_FOLDER APP VERSION NAMESPACE TITLE PANDOC QHELPGENERATOR
"""

import html
import os
import re
import shutil
import subprocess
import sys
import tempfile

BEGIN = "<!-- help begins -->"
END = "<!-- help ends -->"
ANCHOR = re.compile(r'<a id="(sec:[A-Za-z0-9_]+)"></a>')
HEADING = re.compile(r"^(#{2,3}) +(.+?) *$")


def fail(message):
    sys.stderr.write("makehelp: " + message + "\n")
    sys.exit(1)


def slug(title):
    return re.sub(r"[^a-z0-9]+", "-", title.lower()).strip("-")


def plain(title):
    """A heading's text without its markdown marks."""
    return re.sub(r"[`*_]", "", title)


def help_text(readme):
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    begin, end = text.find(BEGIN), text.find(END)
    if begin < 0 or end < begin:
        fail(f'{readme} has no "{BEGIN}" … "{END}" part')
    return text[begin + len(BEGIN):end]


def split_pages(text):
    """(introduction lines, [(title, lines)]) from the help text."""
    intro, pages = [], []
    in_code = False
    for line in text.splitlines():
        if line.startswith("```"):
            in_code = not in_code
        match = None if in_code else HEADING.match(line)
        if match and len(match.group(1)) == 2:
            pages.append((plain(match.group(2)), []))
            continue
        (pages[-1][1] if pages else intro).append(line)
    if not pages:
        fail("the help part holds no \"## \" section")
    return intro, pages


def page_entries(title, lines, file_name):
    """The page's sub-headings (title, id) and its anchors (key, nearest heading)."""
    subsections, anchors = [], []
    heading = title
    in_code = False
    used = set()
    for line in lines:
        if line.startswith("```"):
            in_code = not in_code
        match = None if in_code else HEADING.match(line)
        if match:
            heading = plain(match.group(2))
            # pandoc's gfm identifiers: lower case, spaces to dashes, marks dropped.
            ident = re.sub(r"[^\w\- ]", "", heading.lower()).replace(" ", "-")
            base, n = ident, 1
            while ident in used:
                ident = f"{base}-{n}"
                n += 1
            used.add(ident)
            subsections.append((heading, ident))
        for key in ANCHOR.findall(line):
            anchors.append((key, heading))
    return subsections, anchors


BREAK = '<div class="page-break"></div>'


def to_html(pandoc, pages, work):
    """The pages' bodies as HTML, from one run of pandoc over all of them."""
    source = os.path.join(work, "pages.md")
    with open(source, "w", encoding="utf-8") as f:
        f.write(("\n\n" + BREAK + "\n\n").join(pages))
    result = subprocess.run([pandoc, "-f", "gfm", "-t", "html5", source], capture_output=True, text=True)
    if result.returncode != 0:
        fail("pandoc failed: " + result.stderr.strip())
    # The help browser finds an anchor by its name.
    text = ANCHOR.sub(lambda m: f'<a id="{m.group(1)}" name="{m.group(1)}"></a>', result.stdout)
    bodies = text.split(BREAK)
    if len(bodies) != len(pages):
        fail("pandoc did not keep the pages apart")
    return bodies


def write_page(path, title, body):
    with open(path, "w", encoding="utf-8") as f:
        f.write('<!DOCTYPE html>\n<html>\n<head>\n<meta charset="utf-8">\n')
        f.write(f"<title>{html.escape(title)}</title>\n")
        f.write("<style>body { font-family: sans-serif; } table { border-collapse: collapse; } "
                "th, td { border: 1px solid #999; padding: 3px 6px; } code { color: #333; }</style>\n")
        f.write("</head>\n<body>\n" + body.strip() + "\n</body>\n</html>\n")


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        fail(" ".join(command) + " failed:\n" + result.stdout + result.stderr)


def main(argv):
    if len(argv) != 9:
        fail(__doc__.strip().splitlines()[-1])
    readme, out, app, version, namespace, title, pandoc, qhelpgenerator = argv[1:]
    intro, pages = split_pages(help_text(readme))
    folder = app + version
    index_page = app + "Index.html"

    work = tempfile.mkdtemp(prefix="zelk-help-")
    try:
        toc, keywords, files, index = [], [], [index_page], []
        seen = {}
        contents, sources, titles = [], [], []
        for page_title, lines in pages:
            file_name = slug(page_title) + ".html"
            files.append(file_name)
            subsections, anchors = page_entries(page_title, lines, file_name)
            sources.append("# " + page_title + "\n\n" + "\n".join(lines) + "\n")
            titles.append(page_title)
            entry = [f'<section title="{html.escape(page_title)}" ref="{file_name}">']
            entry += [f'<section title="{html.escape(t)}" ref="{file_name}#{i}"/>' for t, i in subsections]
            entry.append("</section>")
            toc.append("\n".join(entry))
            keywords.append(f'<keyword name="{html.escape(page_title)}" ref="{file_name}"/>')
            for key, heading in anchors:
                if key in seen:
                    fail(f'the topic "{key}" stands in both "{seen[key]}" and "{page_title}"')
                seen[key] = page_title
                ref = f"{file_name}#{key}"
                keywords.append(f'<keyword name="{html.escape(heading)}" id="{key}" ref="{ref}"/>')
                index.append((key, ref))
            contents.append(f"- [{page_title}]({file_name})")

        sources.insert(0, "# " + title + "\n\n" + "\n".join(intro) + "\n\n## Contents\n\n"
                       + "\n".join(contents) + "\n")
        titles.insert(0, title)
        for name, page_title, body in zip(files, titles, to_html(pandoc, sources, work)):
            write_page(os.path.join(work, name), page_title, body)

        qhp = os.path.join(work, app + ".qhp")
        with open(qhp, "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n<QtHelpProject version="1.0">\n')
            f.write(f"<namespace>{namespace}</namespace>\n<virtualFolder>{folder}</virtualFolder>\n")
            f.write("<filterSection>\n<toc>\n")
            f.write(f'<section title="{html.escape(title)}" ref="{index_page}">\n')
            f.write("\n".join(toc) + "\n</section>\n</toc>\n<keywords>\n")
            f.write("\n".join(keywords) + "\n</keywords>\n<files>\n")
            f.write("\n".join(f"<file>{name}</file>" for name in files) + "\n</files>\n")
            f.write("</filterSection>\n</QtHelpProject>\n")

        staged = os.path.join(work, "doc")
        os.makedirs(staged)
        run([qhelpgenerator, qhp, "-o", os.path.join(staged, app + ".qch")])
        qhcp = os.path.join(staged, "collection.qhcp")
        start_url = f"qthelp://{namespace}/{folder}/{index_page}"
        with open(qhcp, "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n<QHelpCollectionProject version="1.0">\n')
            f.write(f"<assistant>\n<title>{html.escape(title)} Help</title>\n")
            f.write(f"<startPage>{start_url}</startPage>\n<homePage>{start_url}</homePage>\n")
            f.write(f"<cacheDirectory>Quellmarch/{app}{version}Help</cacheDirectory>\n")
            f.write("<enableDocumentationManager>false</enableDocumentationManager>\n")
            f.write("<enableAddressBar>false</enableAddressBar>\n")
            f.write("<enableFilterFunctionality>false</enableFilterFunctionality>\n</assistant>\n")
            f.write(f"<docFiles>\n<register>\n<file>{app}.qch</file>\n</register>\n</docFiles>\n")
            f.write("</QHelpCollectionProject>\n")
        collection = f"{app}{version}.win64.qhc"
        run([qhelpgenerator, qhcp, "-o", os.path.join(staged, collection)])
        os.remove(qhcp)

        index_text = "".join(f"{key}\n{ref}\n" for key, ref in index)
        with open(os.path.join(staged, "index.txt"), "w", encoding="utf-8") as f:
            f.write(index_text)
        report_index = os.path.join(staged, "end-user", "vorn", "latex")
        os.makedirs(report_index)
        with open(os.path.join(report_index, "rubyFile.txt"), "w", encoding="utf-8") as f:
            f.write(index_text)

        # The old collection goes only once the new one is whole.
        if os.path.isdir(out):
            shutil.rmtree(out)
        shutil.copytree(staged, out)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main(sys.argv)
