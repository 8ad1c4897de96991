#!/usr/bin/env python3
"""Makes bench/circle.zelk, the 64-sided simply supported circle of bench_slab's
--case circle, by the program's own means: a 64-corner XML outline (radius 5 m)
is imported by `zelk -x` (which saves the imported project), the sample's
"Isotropic slab" definition (m = 10 kNm/m both ways, keys 24 and 25 as in the
sample), its three unit load definitions and its scenario with a unit pressure
on the solid are added, every edge is made "Simple", and `zelk -x` solves the
result once at target 500, saving it (compressed) as the program writes it.
"""
import argparse
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

CORNERS = 64
RADIUS = 5.0
TITLE = "Simply supported circular slab"

DEFINITION = """       <zelk_PhysicalDefinition>
        <lo_PhysicalDefinition isReadOnly="false" material="24">
         <eng_PhysicalDefinition color="200, 200, 160, 255" isUsed="true">
          <clf_Object C="Isotropic slab" P="1" k="25"/>
         </eng_PhysicalDefinition>
         <zelk_MaterialSquareVoverCriterion angle1="0" angle2="90" momentCapacity1Hog="10" momentCapacity1Sag="10" momentCapacity2Hog="10" momentCapacity2Sag="10">
          <zelk_Material thickness="0.25">
           <lo_Material physicalDefinition="25">
            <ult_Material diagramAfterClick="2" uW="0">
             <clf_Object C="Isotropic slab" k="24"/>
            </ult_Material>
           </lo_Material>
          </zelk_Material>
         </zelk_MaterialSquareVoverCriterion>
        </lo_PhysicalDefinition>
       </zelk_PhysicalDefinition>
"""

LOAD_INFOS = """      <LoadInfos_container>
       <eng_PointLoadInfo>
        <eng_LoadInfo category="1" shape="1" value="1">
         <clf_Object C="Unit point" P="1" k="{point}"/>
        </eng_LoadInfo>
       </eng_PointLoadInfo>
       <eng_LineLoadInfo>
        <eng_LoadInfo category="1" shape="2" value="1">
         <clf_Object C="Unit line" P="1" k="{line}"/>
        </eng_LoadInfo>
       </eng_LineLoadInfo>
       <eng_PressureLoadInfo>
        <eng_LoadInfo category="1" shape="3" usedInLoads="{load}" value="1">
         <clf_Object C="Unit pressure" P="1" k="{pressure}"/>
        </eng_LoadInfo>
       </eng_PressureLoadInfo>
      </LoadInfos_container>
"""

LOAD_CASES = """     <loadCases_container>
      <zelk_Scenario>
       <lo_Scenario psfIndex="0">
        <ult_LoadCase factors="0">
         <clf_LoadCase name="Load Case 1">
          <clf_Object C="zelk::Scenario 1" P="1" k="{scenario}"/>
         </clf_LoadCase>
         <Loads_container>
          <eng_PressureLoad affectedZone="{solid}">
           <eng_Load info="{pressure}" loadCategory="Variable Load">
            <clf_BaseLoad FX="0" FY="0" FZ="-1" MX="0" MY="0" MZ="0" adequacy="true" direction="2" type="2" useLocalCoordSys="false">
             <clf_Object C="Unit pressure" P="{scenario}" S="true" k="{load}"/>
            </clf_BaseLoad>
           </eng_Load>
          </eng_PressureLoad>
         </Loads_container>
        </ult_LoadCase>
       </lo_Scenario>
      </zelk_Scenario>
     </loadCases_container>
"""


def run(zelk, folder, *arguments):
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    return subprocess.run([zelk, *arguments], cwd=folder, env=environment, capture_output=True, text=True)


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter,
        epilog="e.g. bench/make-circle.py build/bin/zelk bench/circle.zelk")
    parser.add_argument("zelk", metavar="ZELK", help="the program")
    parser.add_argument("output", metavar="OUTPUT", help="the project file written")
    arguments = parser.parse_args()
    zelk, output = os.path.abspath(arguments.zelk), os.path.abspath(arguments.output)
    folder = tempfile.mkdtemp()
    try:
        corners = "".join(
            '<p x="%.12f" y="%.12f"/>' % (RADIUS * math.cos(2 * math.pi * k / CORNERS),
                                           RADIUS * math.sin(2 * math.pi * k / CORNERS))
            for k in range(CORNERS))
        with open(os.path.join(folder, "outline.xml"), "w") as f:
            f.write('<file><SOLID name="circle">%s</SOLID></file>\n' % corners)
        # The bare outline fails the checks (no material, support or load), but is saved as imported.
        run(zelk, folder, "-x", "-nr", "-nl", "-sf:_imported", "-p:T=" + TITLE, "outline.xml")
        run(zelk, folder, "-u", "outline_imported.zelk")
        with open(os.path.join(folder, "outline_importedUnCompressed.zelk")) as f:
            text = f.read()

        def zone(match):
            block = match.group(0)
            if "<facets_container>" in block:
                return block.replace("<eng_Zone ", '<eng_Zone physicalDefinitions="25" ', 1)
            if "<lines_container>" in block:
                return block.replace("<eng_Zone ", '<eng_Zone SupportType="Simple" ', 1)
            return block

        text = re.sub(r"<zelk_Zone>.*?</zelk_Zone>", zone, text, flags=re.S)
        solids = re.findall(r'<eng_Zone physicalDefinitions="25".*?k="(\d+)"', text, flags=re.S)
        if len(solids) != 1 or text.count('SupportType="Simple"') != CORNERS:
            sys.exit("make-circle: the imported project is not one solid of %d edges" % CORNERS)
        last = max(int(k) for k in re.findall(r' k="(\d+)"', text))
        keys = dict(point=last + 1, line=last + 2, pressure=last + 3, scenario=last + 4, load=last + 5,
                    solid=solids[0])
        text = text.replace('Name="New Project"', 'Name="%s"' % TITLE, 1)
        text = text.replace('<clf_Project t="New Project">', '<clf_Project t="%s">' % TITLE, 1)
        text = text.replace("      </defaultPhysicalDefinitions_container>\n",
                            DEFINITION + "      </defaultPhysicalDefinitions_container>\n", 1)
        text = text.replace("</psfs_container>\n", "</psfs_container>\n" + LOAD_INFOS.format(**keys), 1)
        text = text.replace("     </eng_Project>\n", "     </eng_Project>\n" + LOAD_CASES.format(**keys), 1)
        with open(os.path.join(folder, "circle.zelk"), "w") as f:
            f.write(text)
        # Solved once at the default target and saved by the program itself (an override
        # makes the run save its project; the file keeps no results).
        solved = run(zelk, folder, "-x", "-nr", "-nl", "-sf:_solved", "-p:refinement=500", "circle.zelk")
        answer = re.search(r"Adequacy factor on applied load\(s\) is ([-0-9.eE+]+)", solved.stdout)
        if solved.returncode != 0 or not answer:
            sys.exit("make-circle: the circle did not solve:\n" + solved.stdout + solved.stderr)
        shutil.copyfile(os.path.join(folder, "circle_solved.zelk"), output)
        print("circle: %d corners, radius %g m, answer %s at target 500 (6 m/R^2 = %g)"
              % (CORNERS, RADIUS, answer.group(1), 6 * 10 / RADIUS ** 2))
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
