# Parses an HTML file as a browser does (html5lib) and prints, as JSON, its
# text and every element with its attributes, in document order. A second
# argument names the encoding of a file that declares none (pandoc's UTF-8);
# without it the parser guesses, as a browser would.
import json
import sys

import html5lib

with open(sys.argv[1], "rb") as f:
    data = f.read()
if len(sys.argv) > 2:
    data = data.decode(sys.argv[2])
tree = html5lib.parse(data, namespaceHTMLElements=False)
elements = [[e.tag, dict(e.attrib)] for e in tree.iter() if isinstance(e.tag, str)]
text = "".join(tree.itertext())
sys.stdout.buffer.write(json.dumps({"text": text, "elements": elements}).encode("utf-8"))
