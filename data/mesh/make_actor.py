"""Writes actor.x: the demo field actor, a figure of boxes skinned to seven
bones, with the animation sets a field scene plays on it (STAND, MOVE,
ATTACK01-04, CAST, DAMAGE, DEATH, THROW); and fighter.x: the same figure as a
battle puppet, with attach points (a right hand, the two ends of a sword
blade, two feet for the shadow) and the sets BASIC and RUN as well. Run it
again after changing it."""
import math
from pathlib import Path

TICKS = 4800
# The figure is drawn 2.3 units tall and stored three times that: about one
# and a half floor cells.
SCALE = 3.0
# Bone: (parent, translation from the parent in the bind pose).
BONES = {
    "Hips": (None, (0.0, 1.0, 0.0)),
    "Spine": ("Hips", (0.0, 0.5, 0.0)),
    "Head": ("Spine", (0.0, 0.6, 0.0)),
    "ArmL": ("Spine", (0.4, 0.4, 0.0)),
    "ArmR": ("Spine", (-0.4, 0.4, 0.0)),
    "LegL": ("Hips", (0.15, 0.0, 0.0)),
    "LegR": ("Hips", (-0.15, 0.0, 0.0)),
}
# Attach points of the battle figure: frame, (parent, translation from the
# parent). They carry no mesh and follow their parent bone.
ATTACH_POINTS = {
    "R_HAND": ("ArmR", (0.0, -0.7, 0.0)),
    "SWORD_A": ("R_HAND", (0.0, 0.0, -0.15)),
    "SWORD_B": ("R_HAND", (0.0, 0.0, -1.1)),
    "SHADOW_L": ("LegL", (0.0, -1.0, 0.0)),
    "SHADOW_R": ("LegR", (0.0, -1.0, 0.0)),
}
# Box: bone, material, min corner, max corner (model space).
BOXES = [
    ("Spine", 1, (-0.3, 1.0, -0.15), (0.3, 1.9, 0.15)),
    ("Head", 0, (-0.18, 1.95, -0.18), (0.18, 2.3, 0.18)),
    ("ArmL", 0, (0.32, 1.2, -0.08), (0.48, 1.9, 0.08)),
    ("ArmR", 0, (-0.48, 1.2, -0.08), (-0.32, 1.9, 0.08)),
    ("LegL", 1, (0.05, 0.0, -0.1), (0.25, 1.0, 0.1)),
    ("LegR", 1, (-0.25, 0.0, -0.1), (-0.05, 1.0, 0.1)),
]
# Face corners (indices of the box corners, clockwise seen from outside)
# and the face normal.
FACES = [
    ((0, 1, 2, 3), (0, 0, -1)),
    ((7, 6, 5, 4), (0, 0, 1)),
    ((4, 5, 1, 0), (-1, 0, 0)),
    ((3, 2, 6, 7), (1, 0, 0)),
    ((1, 5, 6, 2), (0, 1, 0)),
    ((4, 0, 3, 7), (0, -1, 0)),
]


def scaled(v):
    return tuple(SCALE * c for c in v)


def world(bone):
    parent, t = BONES[bone]
    if parent is None:
        return scaled(t)
    p = world(parent)
    return tuple(a + b for a, b in zip(p, scaled(t)))


def corners(lo, hi):
    (x0, y0, z0), (x1, y1, z1) = lo, hi
    return [(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0),
            (x0, y0, z1), (x0, y1, z1), (x1, y1, z1), (x1, y0, z1)]


def num(v):
    return f"{v:.6f}".rstrip("0").rstrip(".") if v != 0 else "0.0"


def matrix(t=(0, 0, 0)):
    return "1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, " + ",".join(num(v) for v in t) + ",1.0;;"


def frames(bone, depth, points):
    pad = "  " * depth
    placed = BONES.get(bone) or points[bone]
    out = [f"{pad}Frame {bone} {{", f"{pad}  FrameTransformMatrix {{ {matrix(scaled(placed[1]))} }}"]
    for child, (parent, _) in list(BONES.items()) + list(points.items()):
        if parent == bone:
            out += frames(child, depth + 1, points)
    out.append(f"{pad}}}")
    return out


def mesh():
    positions, normals, faces, face_materials, by_bone = [], [], [], [], {}
    for bone, material, lo, hi in BOXES:
        c = corners(scaled(lo), scaled(hi))
        for corner_ids, normal in FACES:
            first = len(positions)
            for i in corner_ids:
                positions.append(c[i])
                normals.append(normal)
            faces.append(tuple(range(first, first + 4)))
            face_materials.append(material)
            by_bone.setdefault(bone, []).extend(range(first, first + 4))
    n = len(positions)
    out = ["  Mesh Body {", f"    {n};"]
    out += [f"    {num(x)};{num(y)};{num(z)};" + ("," if i + 1 < n else ";") for i, (x, y, z) in enumerate(positions)]
    out.append(f"    {len(faces)};")
    out += [f"    4;{a},{b},{c},{d};" + ("," if i + 1 < len(faces) else ";") for i, (a, b, c, d) in enumerate(faces)]
    out.append(f"    MeshNormals {{ {n};")
    out += [f"      {num(x)};{num(y)};{num(z)};" + ("," if i + 1 < n else ";") for i, (x, y, z) in enumerate(normals)]
    out.append(f"      {len(faces)};")
    out += [f"      4;{a},{b},{c},{d};" + ("," if i + 1 < len(faces) else ";") for i, (a, b, c, d) in enumerate(faces)]
    out.append("    }")
    out.append(f"    MeshMaterialList {{ 2; {len(faces)}; " + ",".join(str(m) for m in face_materials) + ";")
    out.append("      Material Skin { 0.95;0.78;0.62;1.0;; 8.0; 0.1;0.1;0.1;; 0.0;0.0;0.0;; }")
    out.append("      Material Cloth { 0.25;0.35;0.7;1.0;; 8.0; 0.1;0.1;0.1;; 0.0;0.0;0.0;; }")
    out.append("    }")
    out.append(f"    XSkinMeshHeader {{ 1; 1; {len(by_bone)}; }}")
    for bone, ids in by_bone.items():
        w = world(bone)
        out.append(f'    SkinWeights {{ "{bone}"; {len(ids)}; ' + ",".join(map(str, ids)) + "; "
                   + ",".join("1.0" for _ in ids) + "; " + matrix(tuple(-v for v in w)) + " }")
    out.append("  }")
    return out


def turn(axis, degrees):
    h = math.radians(degrees) / 2
    s = math.sin(h)
    return (math.cos(h), axis[0] * s, axis[1] * s, axis[2] * s)


X, Y, Z = (1, 0, 0), (0, 1, 0), (0, 0, 1)

# Set: seconds, {bone: [(time fraction, axis, degrees), ...]}.
SETS = {
    "STAND": (2.0, {"Spine": [(0, Z, -2), (0.5, Z, 2), (1, Z, -2)], "Head": [(0, X, 0), (0.5, X, 4), (1, X, 0)]}),
    "MOVE": (0.8, {"LegL": [(0, X, 30), (0.5, X, -30), (1, X, 30)], "LegR": [(0, X, -30), (0.5, X, 30), (1, X, -30)],
                   "ArmL": [(0, X, -25), (0.5, X, 25), (1, X, -25)], "ArmR": [(0, X, 25), (0.5, X, -25), (1, X, 25)]}),
    "ATTACK01": (0.8, {"ArmR": [(0, X, 0), (0.3, X, 140), (0.6, X, -60), (1, X, 0)]}),
    "ATTACK02": (0.8, {"ArmL": [(0, X, 0), (0.3, X, 140), (0.6, X, -60), (1, X, 0)]}),
    "ATTACK03": (0.9, {"Spine": [(0, Y, 0), (0.3, Y, -50), (0.6, Y, 60), (1, Y, 0)],
                       "ArmR": [(0, Z, 0), (0.5, Z, -80), (1, Z, 0)]}),
    "ATTACK04": (1.0, {"ArmL": [(0, X, 0), (0.4, X, 170), (0.7, X, -20), (1, X, 0)],
                       "ArmR": [(0, X, 0), (0.4, X, 170), (0.7, X, -20), (1, X, 0)]}),
    "CAST": (1.2, {"ArmL": [(0, X, 0), (0.5, X, -100), (1, X, 0)], "ArmR": [(0, X, 0), (0.5, X, -100), (1, X, 0)],
                   "Head": [(0, X, 0), (0.5, X, -15), (1, X, 0)]}),
    "DAMAGE": (0.5, {"Spine": [(0, X, 0), (0.3, X, 25), (1, X, 0)], "Head": [(0, X, 0), (0.3, X, 20), (1, X, 0)]}),
    "DEATH": (1.2, {"Hips": [(0, X, 0), (0.7, X, 80), (1, X, 90)], "Spine": [(0, X, 0), (1, X, 10)]}),
    "THROW": (0.9, {"ArmR": [(0, X, 0), (0.4, X, 160), (0.7, X, -70), (1, X, 0)],
                    "Spine": [(0, Y, 0), (0.4, Y, 30), (0.7, Y, -20), (1, Y, 0)]}),
}


# The battle figure's own sets: its lowest passive and its run.
BATTLE_SETS = {
    "BASIC": (2.0, {"Spine": [(0, X, 0), (0.5, X, 3), (1, X, 0)]}),
    "RUN": (0.5, {"LegL": [(0, X, 45), (0.5, X, -45), (1, X, 45)], "LegR": [(0, X, -45), (0.5, X, 45), (1, X, -45)],
                  "ArmL": [(0, X, -35), (0.5, X, 35), (1, X, -35)], "ArmR": [(0, X, 35), (0.5, X, -35), (1, X, 35)],
                  "Spine": [(0, X, 10), (1, X, 10)]}),
}


def animation_set(name, seconds, keys):
    end = int(seconds * TICKS)
    out = [f"AnimationSet {name} {{"]
    for bone in BONES:
        rotations = keys.get(bone, [(0, X, 0), (1, X, 0)])
        t = scaled(BONES[bone][1])
        out.append(f"  Animation {{ {{ {bone} }}")
        out.append(f"    AnimationKey {{ 0; {len(rotations)}; " + ", ".join(
            f"{int(f * end)};4;" + ",".join(num(v) for v in turn(axis, deg)) + ";;" for f, axis, deg in rotations) + "; }")
        out.append(f"    AnimationKey {{ 2; 2; 0;3;{','.join(num(v) for v in t)};;, {end};3;{','.join(num(v) for v in t)};;; }}")
        out.append("  }")
    out.append("}")
    return out


# The battle's puppets face -z in model space (a facing of 0 turns them to
# the north); the figure strikes towards +z, so the battle figure is
# the same figure turned half way round.
TURNED_ROOT = "-1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,-1.0,0.0, 0.0,0.0,0.0,1.0;;"


def figure(file_name, heading, points, sets, root=None):
    lines = ["xof 0303txt 0032"] + heading + [f"AnimTicksPerSecond {{ {TICKS}; }}", "",
                                              "Frame Root {", f"  FrameTransformMatrix {{ {root or matrix()} }}"]
    lines += frames("Hips", 1, points)
    lines += mesh()
    lines.append("}")
    for name, (seconds, keys) in sets.items():
        lines.append("")
        lines += animation_set(name, seconds, keys)
    Path(__file__).with_name(file_name).write_text("\n".join(lines) + "\n")


def main():
    figure("actor.x", ["// The demo field actor, written by make_actor.py: six boxes skinned to",
                       "// seven bones, and the animation sets of a field scene."], {}, SETS)
    figure("fighter.x", ["// The demo battle figure, written by make_actor.py: the field actor with",
                         "// attach points and the battle's own sets, turned to face -z."], ATTACH_POINTS,
           {**SETS, **BATTLE_SETS}, TURNED_ROOT)


if __name__ == "__main__":
    main()
