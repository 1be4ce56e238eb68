#!/usr/bin/env python3
"""Whole-menu PDF: menolux beside LibreOffice Writer on the same content.

For each menu size N the generated menu of the benchmarks (seed 42, as
bench/write_generated_menu writes it) is written, its categories and products
are read back through `menolux --export-csv`, and the same content is written
as a flat OpenDocument text (.fodt): the heading, one heading paragraph per
category, one paragraph per product with its number and name, a right tab
stop with a dot leader for the quantity and one for the price, and the
description below in smaller italic type. Then, round by round and in turn
(which of the two starts alternates), the whole process of

    menolux --export-pdf OUT.pdf menu.mnx
    soffice --headless --convert-to pdf menu.fodt

is timed: CPU time (user + system of the process and all its children) and
wall time. Printed per size: the medians and the median of the per-round
ratios menolux / LibreOffice. A first run of each, untimed, makes
LibreOffice's profile (in a temporary folder) and menolux's translate.dat.

Nothing is installed. Needs a build with the benchmarks:

    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \\
          -DMENOLUX_BUILD_BENCH=ON -DMENOLUX_BUILD_TESTS=OFF
    cmake --build build-bench -j2 --target menolux write_generated_menu

and LibreOffice Writer without a display (Debian 12):

    apt-get install --no-install-recommends libreoffice-writer-nogui

Usage: tools/compare-libreoffice.py [--build DIR] [--rounds R] [--keep DIR] [N ...]
(default sizes 50 500 5000, 5 rounds, build folder build-bench).
"""

import argparse
import csv
import io
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from xml.sax.saxutils import escape

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

FODT_HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:font-face-decls>
  <style:font-face style:name="DejaVu Serif" svg:font-family="'DejaVu Serif'"/>
 </office:font-face-decls>
 <office:styles>
  <style:style style:name="Standard" style:family="paragraph">
   <style:text-properties style:font-name="DejaVu Serif" fo:font-size="10pt" fo:language="de"
    fo:country="DE"/>
  </style:style>
 </office:styles>
 <office:automatic-styles>
  <style:page-layout style:name="pm1">
   <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm"
    fo:margin-top="2cm" fo:margin-bottom="2cm" fo:margin-left="2cm" fo:margin-right="2cm"/>
  </style:page-layout>
  <style:style style:name="Heading" style:family="paragraph" style:parent-style-name="Standard">
   <style:paragraph-properties fo:text-align="center" fo:margin-bottom="0.5cm"/>
   <style:text-properties fo:font-size="24pt" fo:font-weight="bold"/>
  </style:style>
  <style:style style:name="Category" style:family="paragraph" style:parent-style-name="Standard">
   <style:paragraph-properties fo:margin-top="0.4cm" fo:margin-bottom="0.2cm"
    fo:keep-with-next="always"/>
   <style:text-properties fo:font-size="16pt" fo:font-weight="bold"/>
  </style:style>
  <style:style style:name="Product" style:family="paragraph" style:parent-style-name="Standard">
   <style:paragraph-properties fo:margin-top="0.1cm">
    <style:tab-stops>
     <style:tab-stop style:position="14cm" style:type="right" style:leader-style="dotted"
      style:leader-text="."/>
     <style:tab-stop style:position="17cm" style:type="right" style:leader-style="dotted"
      style:leader-text="."/>
    </style:tab-stops>
   </style:paragraph-properties>
   <style:text-properties fo:font-size="11pt" fo:font-weight="bold"/>
  </style:style>
  <style:style style:name="Description" style:family="paragraph"
   style:parent-style-name="Standard">
   <style:paragraph-properties fo:margin-left="0.8cm" fo:margin-right="3cm"/>
   <style:text-properties fo:font-size="9pt" fo:font-style="italic"/>
  </style:style>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="pm1"/>
 </office:master-styles>
 <office:body>
  <office:text>
"""

FODT_TAIL = """  </office:text>
 </office:body>
</office:document>
"""


def fail(message):
    print("compare-libreoffice: " + message, file=sys.stderr)
    sys.exit(2)


def paragraph_text(text):
    """A text with its line breaks (CR, LF or both) as ODF line breaks."""
    lines = text.replace("\r\n", "\n").replace("\r", "\n").split("\n")
    return "<text:line-break/>".join(escape(line) for line in lines)


def price_text(value):
    """A price as the menu prints it: 12,50 €; 0 is a price on request."""
    if value == 0:
        return "auf Anfrage"
    return ("%.2f" % value).replace(".", ",") + " \u20ac"


def write_fodt(csv_path, fodt_path, heading):
    """The categories and products of the CSV as a flat OpenDocument text."""
    with open(csv_path, encoding="cp1252", newline="") as f:
        rows = list(csv.reader(io.StringIO(f.read())))
    out = [FODT_HEAD]
    out.append('   <text:p text:style-name="Heading">%s</text:p>\n' % escape(heading))
    category = None
    number = 0
    for row in rows[1:]:
        if len(row) < 6:
            continue
        cat, name, description, price, _, quantity = row[:6]
        if cat != category:
            category = cat
            out.append('   <text:p text:style-name="Category">%s</text:p>\n' % escape(cat))
        value = float(price or 0)
        if value < 0:
            # A free text: no number, no price.
            out.append('   <text:p text:style-name="Product">%s</text:p>\n' % paragraph_text(name))
        else:
            number += 1
            out.append(
                '   <text:p text:style-name="Product">%d. %s<text:tab/>%s<text:tab/>%s</text:p>\n'
                % (number, paragraph_text(name), escape(quantity), escape(price_text(value)))
            )
        if description.strip():
            out.append(
                '   <text:p text:style-name="Description">%s</text:p>\n'
                % paragraph_text(description)
            )
    out.append(FODT_TAIL)
    with open(fodt_path, "w", encoding="utf-8") as f:
        f.write("".join(out))


def timed(command, env=None):
    """(CPU seconds of the process and its children, wall seconds)."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    result = subprocess.run(
        command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=False
    )
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if result.returncode != 0:
        fail("%s failed: %s" % (command[0], result.stderr.decode(errors="replace").strip()))
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return cpu, wall


def pdf_pages(path):
    """The page count of a PDF by pdfinfo, or '?' without it."""
    if not shutil.which("pdfinfo"):
        return "?"
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=False).stdout
    for line in info.splitlines():
        if line.startswith("Pages:"):
            return line.split()[1]
    return "?"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("sizes", nargs="*", type=int, default=[50, 500, 5000])
    parser.add_argument("--build", default=os.path.join(ROOT, "build-bench"))
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--keep", help="keep the menus, .fodt files and PDFs in this folder")
    args = parser.parse_args()

    soffice = shutil.which("soffice") or shutil.which("libreoffice")
    if not soffice:
        fail(
            "LibreOffice is not installed; on Debian 12: "
            "apt-get install --no-install-recommends libreoffice-writer-nogui"
        )
    menolux = os.path.join(args.build, "menolux")
    writer = os.path.join(args.build, "bench", "write_generated_menu")
    for program in (menolux, writer):
        if not os.access(program, os.X_OK):
            fail(
                "%s is missing; build it with -DMENOLUX_BUILD_BENCH=ON "
                "(targets menolux and write_generated_menu)" % program
            )

    with tempfile.TemporaryDirectory(prefix="compare-libreoffice-") as scratch:
        folder = args.keep or scratch
        os.makedirs(folder, exist_ok=True)
        profile = "file://" + os.path.join(scratch, "lo-profile")
        env = dict(os.environ)
        env.setdefault("QT_QPA_PLATFORM", "offscreen")
        env["HOME"] = scratch  # LibreOffice's and Qt's per-user files stay here
        print(
            "%8s %7s %7s | %10s %10s %7s | %10s %10s %7s"
            % ("products", "pages", "LO pages", "menolux", "LO", "ratio", "menolux", "LO", "ratio")
        )
        print("%8s %7s %7s | %30s | %30s" % ("", "", "", "CPU seconds, median", "wall seconds, median"))
        for n in args.sizes:
            mnx = os.path.join(folder, "menu-%d.mnx" % n)
            csv_path = os.path.join(folder, "menu-%d.csv" % n)
            fodt = os.path.join(folder, "menu-%d.fodt" % n)
            ours = os.path.join(folder, "menu-%d.pdf" % n)
            theirs_dir = os.path.join(folder, "lo")
            os.makedirs(theirs_dir, exist_ok=True)
            subprocess.run([writer, str(n), mnx], check=True)
            subprocess.run([menolux, "--export-csv", csv_path, mnx], check=True, env=env)
            write_fodt(csv_path, fodt, "Speisekarte")
            ours_cmd = [menolux, "--export-pdf", ours, mnx]
            theirs_cmd = [
                soffice,
                "-env:UserInstallation=" + profile,
                "--headless",
                "--norestore",
                "--convert-to",
                "pdf",
                "--outdir",
                theirs_dir,
                fodt,
            ]
            timed(ours_cmd, env)  # untimed first runs
            timed(theirs_cmd, env)
            cpu = {"ours": [], "theirs": []}
            wall = {"ours": [], "theirs": []}
            for r in range(args.rounds):
                order = ["ours", "theirs"] if r % 2 == 0 else ["theirs", "ours"]
                for who in order:
                    c, w = timed(ours_cmd if who == "ours" else theirs_cmd, env)
                    cpu[who].append(c)
                    wall[who].append(w)
            cpu_ratio = statistics.median(a / b for a, b in zip(cpu["ours"], cpu["theirs"]))
            wall_ratio = statistics.median(a / b for a, b in zip(wall["ours"], wall["theirs"]))
            theirs_pdf = os.path.join(theirs_dir, "menu-%d.pdf" % n)
            print(
                "%8d %7s %7s | %10.3f %10.3f %7.2f | %10.3f %10.3f %7.2f"
                % (
                    n,
                    pdf_pages(ours),
                    pdf_pages(theirs_pdf),
                    statistics.median(cpu["ours"]),
                    statistics.median(cpu["theirs"]),
                    cpu_ratio,
                    statistics.median(wall["ours"]),
                    statistics.median(wall["theirs"]),
                    wall_ratio,
                ),
                flush=True,
            )


if __name__ == "__main__":
    main()
