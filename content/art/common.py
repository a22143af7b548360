# Shared helpers for the art scripts: run inside Blender (blender -b --factory-startup -P <script>).
import bpy


def clear_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)


def material(name, color, emission=(0, 0, 0), roughness=0.6):
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*color, 1)
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Emission"].default_value = (*emission, 1)
    return mat


def skinned(name, points, edges, radii, material_, levels=1, parent=None):
    """A tube body grown around a stick figure with the skin modifier, smoothed by subdivision."""
    mesh = bpy.data.meshes.new(name)
    mesh.from_pydata(points, edges, [])
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.collection.objects.link(obj)
    obj.modifiers.new("Skin", "SKIN").use_smooth_shade = True
    for i, r in enumerate(radii):
        mesh.skin_vertices[0].data[i].radius = r if isinstance(r, tuple) else (r, r)
    mesh.skin_vertices[0].data[0].use_root = True
    sub = obj.modifiers.new("Smooth", "SUBSURF")
    sub.levels = levels
    sub.render_levels = levels
    obj.data.materials.append(material_)
    obj.parent = parent
    for poly in mesh.polygons:
        poly.use_smooth = True
    return obj


def primitive(kind, name, material_, parent=None, bevel=0.0, smooth=True, **kwargs):
    getattr(bpy.ops.mesh, f"primitive_{kind}_add")(**kwargs)
    obj = bpy.context.active_object
    obj.name = name
    obj.data.materials.append(material_)
    if bevel > 0:
        mod = obj.modifiers.new("Bevel", "BEVEL")
        mod.width = bevel
        mod.segments = 2
    if smooth:
        bpy.ops.object.shade_smooth()
    obj.parent = parent
    return obj


def empty(name, location=(0, 0, 0), parent=None):
    obj = bpy.data.objects.new(name, None)
    obj.location = location
    obj.parent = parent
    bpy.context.collection.objects.link(obj)
    return obj


def export(path):
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_apply=True, export_texcoords=True,
                              export_normals=True, export_colors=True, export_materials="EXPORT",
                              export_yup=True, export_animations=False, export_cameras=False,
                              export_lights=False)
