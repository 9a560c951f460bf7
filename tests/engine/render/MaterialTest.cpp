/*
 * Checks when materials and meshes are shared and when a renderer or filter gets its own copy, how
 * material properties are stored and copied, and how materials load from files. Asking for
 * material() or mesh() gives a private copy, while the shared accessors hand out the common
 * object. The loading test writes its own asset folder and points the global Resources root at it,
 * so it must restore the root at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/AssetLoaders.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/res/Resources.h"
#include "engine/storage/Files.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

using namespace engine;

namespace {

class Materials : public test::EngineTest {};

TEST_F(Materials, AnInstanceCopyChangesWithoutTouchingTheSharedMaterial) {
    auto shared = std::make_shared<Material>("Glow", "Particles/Additive");
    shared->SetColor("_TintColor", Color(0.5f, 0.5f, 0.5f, 0.5f));
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(shared);

    // The first call makes the copy and puts it in the renderer's shared slot too. Later calls
    // return that same copy, so edits made through it last, while the other renderer keeps the
    // original.
    auto instance = ra->material();
    EXPECT_EQ(instance->name(), "Glow (Instance)");
    EXPECT_EQ(instance->shaderName(), "Particles/Additive");
    EXPECT_EQ(ra->material(), instance);  // made once
    EXPECT_EQ(ra->sharedMaterial(), instance);
    instance->SetColor("_TintColor", Color(1, 0, 0, 1));
    EXPECT_EQ(shared->GetColor("_TintColor"), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(rb->sharedMaterial(), shared);

    // A copied object shares the instance until it asks for its own.
    GameObject* copy = Instantiate(a);
    auto* rc = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(rc->sharedMaterial(), instance);
    // The copied renderer did not make the instance it refers to, so its first material() call
    // makes another. That copy starts from the instance's current values, hence red and not the
    // original grey.
    EXPECT_NE(rc->material(), instance);
    EXPECT_EQ(rc->material()->GetColor("_TintColor"), Color(1, 0, 0, 1));
}

TEST_F(Materials, PropertiesTextureSlotsKeywordsAndCopying) {
    Material m("Cloth");
    EXPECT_EQ(m.color(), Color::white);
    // A new material already has its colour. Other properties are absent until set, and reading an
    // absent float gives 0 instead of failing.
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_FALSE(m.HasProperty("_Glossiness"));
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.0f);
    m.SetFloat("_Glossiness", 0.25f);
    m.SetVector("_Wind", Vector4(1, 2, 3, 4));
    m.SetMainTextureScale(Vector2(0.25f, 0.5f));
    m.SetMainTextureOffset(Vector2(0.75f, 0));
    auto felt = std::make_shared<Texture>();
    felt->name = "felt";
    felt->width = 64;
    felt->height = 32;
    m.SetTexture("_Detail", felt);
    m.EnableKeyword("_EMISSION");

    Material other("Skin", "Unlit");
    // Takes over values, textures with their scale and offset, and keywords. Name and shader stay
    // those of the target.
    other.CopyPropertiesFromMaterial(m);
    EXPECT_EQ(other.name(), "Skin");
    EXPECT_EQ(other.shaderName(), "Unlit");
    EXPECT_EQ(other.GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(other.GetVector("_Wind"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(other.mainTextureScale(), Vector2(0.25f, 0.5f));
    EXPECT_EQ(other.mainTextureOffset(), Vector2(0.75f, 0));
    EXPECT_EQ(other.GetTexture("_Detail")->width, 64);
    EXPECT_TRUE(other.IsKeywordEnabled("_EMISSION"));
    // A texture slot that was never set reports a scale of one, which leaves texture coordinates
    // unchanged.
    EXPECT_EQ(other.GetTextureScale("_Unknown"), Vector2::one);
}

TEST_F(Materials, LoadsFromResourcesWithTextures) {
    test::TempDataFolder folder;
    const auto root = folder.Path() / "assets";
    Resources::SetRoot(root);
    // Has to come before the first Load, which needs the loaders for materials and textures.
    RegisterRenderAssetLoaders();
    std::filesystem::create_directories(root / "Material/Table");
    std::filesystem::create_directories(root / "Textures");
    ASSERT_TRUE(Files::WriteAllText(
        root / "Material/Table/Green.mat.json",
        R"({"shader":"Standard","color":[0,0.5,0],"mainTexture":"Textures/Felt","floats":{"_Glossiness":0.3},)"
        R"("colors":{"_EmissionColor":[1,1,1,0.5]}})"));
    // A PNG header is enough: only the size is read.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x20", 24);
    // The string is built with an explicit length of 24, because it contains zero bytes that would
    // otherwise end it. Its last two numbers are 0x40 and 0x20, the 64 x 32 expected below.
    ASSERT_TRUE(Files::WriteAllText(root / "Textures/Felt.png", png));

    auto green = Resources::Load<Material>("Material/Table/Green");
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->name(), "Green");
    // The file gives three components, so alpha is filled in as 1. The emission colour gives four
    // and keeps its 0.5.
    EXPECT_EQ(green->color(), Color(0, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(green->GetFloat("_Glossiness"), 0.3f);
    EXPECT_EQ(green->GetColor("_EmissionColor"), Color(1, 1, 1, 0.5f));
    ASSERT_NE(green->mainTexture(), nullptr);
    EXPECT_EQ(green->mainTexture()->width, 64);
    EXPECT_EQ(green->mainTexture()->height, 32);

    test::LogCapture log;
    ASSERT_TRUE(Files::WriteAllText(root / "Material/Bad.mat.json", "[1,"));
    EXPECT_EQ(Resources::Load<Material>("Material/Bad"), nullptr);
    EXPECT_EQ(Resources::Load<Material>("Material/None"), nullptr);
    // The broken file and the missing one both give null, and together they log two messages.
    // Errors and warnings are added, so the level of each is left open.
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 2u);
    // The root is shared by the whole process. Left in place, it would point later tests at a
    // temporary folder.
    Resources::SetRoot({});
}

TEST_F(Materials, PrimitivesHaveReadableMeshesAndBounds) {
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
    EXPECT_EQ(cube->name(), "Cube");
    auto* filter = cube->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    // Each of the six faces has four vertices of its own, and two triangles of three indices: 6 x
    // 4 = 24 and 6 x 6 = 36.
    EXPECT_EQ(filter->sharedMesh()->vertexCount(), 24);
    EXPECT_EQ(filter->sharedMesh()->triangles.size(), 36u);
    cube->transform()->SetPosition(Vector3(1, 0, 0));
    cube->transform()->SetLocalScale(Vector3(2, 2, 2));
    // The renderer's bounds are in world space: the unit cube is scaled to 2 and moved to x = 1.
    Bounds b = cube->GetComponent<MeshRenderer>()->bounds();
    EXPECT_EQ(b.center, Vector3(1, 0, 0));
    EXPECT_EQ(b.size(), Vector3(2, 2, 2));

    // Changing one filter's mesh leaves the shared primitive alone.
    auto own = filter->mesh();
    EXPECT_EQ(own->name(), "Cube Instance");
    own->vertices[0] = Vector3(9, 9, 9);
    // Other cubes use the shared mesh, so an edit made through mesh() must not reach it.
    EXPECT_NE(Mesh::SharedPrimitive(PrimitiveType::Cube)->vertices[0], Vector3(9, 9, 9));

    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                               PrimitiveType::Plane, PrimitiveType::Quad}) {
        auto mesh = Mesh::CreatePrimitive(type);
        SCOPED_TRACE(mesh->name());
        // An index outside the vertices would make a renderer read past the buffer. The trace
        // above adds the shape's name to a failure.
        for (int index : mesh->triangles) {
            ASSERT_GE(index, 0);
            ASSERT_LT(index, mesh->vertexCount());
        }
    }
    // The sizes before any scaling: a sphere 1 across, a capsule twice as high as wide, and a flat
    // plane of 10 x 10. Code that places primitives depends on them.
    EXPECT_EQ(Mesh::CreatePrimitive(PrimitiveType::Sphere)->bounds().size(), Vector3(1, 1, 1));
    EXPECT_EQ(Mesh::CreatePrimitive(PrimitiveType::Capsule)->bounds().size(), Vector3(1, 2, 1));
    EXPECT_EQ(Mesh::CreatePrimitive(PrimitiveType::Plane)->bounds().size(), Vector3(10, 0, 10));
}

}  // namespace
