/*
 * Checks when renderers share a material and when they own a copy, how property blocks override
 * values per renderer, and which renderers the active list holds. Head and body start with the
 * same material, so a change that leaks out of one shows on the other or on `shared`. Calling
 * material() swaps in a private copy, while sharedMaterial() only reads what is assigned.
 */
#include <gtest/gtest.h>

#include "platform/core/objects.h"
#include "platform/render_model/mesh_renderer.h"
#include "platform/render_model/shader.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

constexpr const char* kGlow = "BOOLEAN_A21E3204_ON";

class MaterialTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        head = GameObject::Create("head")->AddComponent<MeshRenderer>(PrimitiveMesh::Cube, shared);
        body = GameObject::Create("body")->AddComponent<MeshRenderer>(PrimitiveMesh::Cube, shared);
    }
    // Built together with the fixture object, so it exists before SetUp hands it to both
    // renderers.
    MaterialRef shared = MakeMaterial("Racer", Rgba(0.2f, 0.4f, 0.6f));
    Ref<MeshRenderer> head, body;
};

}  // namespace

TEST_F(MaterialTest, FirstUseOfMaterialMakesAPrivateCopy) {
    EXPECT_EQ(head->sharedMaterial().get(), shared.get());  // reading does not copy
    Material& own = head->material();
    own.EnableKeyword(kGlow);
    own.color = Rgba::Black();

    EXPECT_NE(&own, shared.get());
    EXPECT_EQ(&head->material(), &own);  // copied once only
    // Once the copy is made, sharedMaterial() returns it too, so its result need not be a material
    // that others use.
    EXPECT_EQ(head->sharedMaterial().get(), &own);
    EXPECT_FALSE(shared->IsKeywordEnabled(kGlow));
    EXPECT_EQ(shared->color, Rgba(0.2f, 0.4f, 0.6f));
    EXPECT_FALSE(body->sharedMaterial()->IsKeywordEnabled(kGlow));
    // The copy started from the shared values.
    EXPECT_EQ(body->material().color, Rgba(0.2f, 0.4f, 0.6f));
}

TEST_F(MaterialTest, KeywordsSwitchIdempotently) {
    Material& m = head->material();
    m.DisableKeyword(kGlow);  // never enabled: stays off
    EXPECT_FALSE(m.IsKeywordEnabled(kGlow));
    m.EnableKeyword(kGlow);
    m.EnableKeyword(kGlow);
    // Enabling twice leaves one entry, which is why a single disable is enough to switch the
    // keyword off.
    EXPECT_EQ(m.shaderKeywords().size(), 1u);
    m.DisableKeyword(kGlow);
    EXPECT_FALSE(m.IsKeywordEnabled(kGlow));
}

TEST_F(MaterialTest, AssigningASharedMaterialAgainDropsTheInstance) {
    head->material().EnableKeyword(kGlow);
    head->SetSharedMaterial(shared);
    EXPECT_EQ(head->sharedMaterial().get(), shared.get());
    EXPECT_NE(&head->material(), shared.get());  // a new copy on the next use
}

TEST_F(MaterialTest, PropertyBlockKeepsFloatsAndColoursById) {
    const int color = Shader::PropertyToID("_Color");
    const int dissolve = Shader::PropertyToID("_Dissolve");
    EXPECT_EQ(Shader::PropertyToID("_Color"), color);
    EXPECT_NE(color, dissolve);
    EXPECT_EQ(Shader::PropertyName(dissolve), "_Dissolve");

    MaterialPropertyBlock block;
    // An id that was never set reads as zero or clear and does not fail; HasFloat and HasColor
    // tell it from a stored value.
    EXPECT_EQ(block.GetFloat(dissolve), 0.0f);
    EXPECT_EQ(block.GetColor(color), Rgba::Clear());
    block.SetFloat(dissolve, 0.25f);
    block.SetFloat(dissolve, 0.75f);
    block.SetColor(color, Rgba(1, 0, 0));
    EXPECT_EQ(block.GetFloat(dissolve), 0.75f);
    EXPECT_EQ(block.GetColor(color), Rgba(1, 0, 0));
    EXPECT_FALSE(block.HasColor(dissolve));  // a float is not a colour of the same id
}

TEST_F(MaterialTest, RenderersKeepTheirOwnCopyOfABlock) {
    const int color = Shader::PropertyToID("_Color");
    MaterialPropertyBlock block;
    block.SetColor(color, Rgba(0, 1, 0));
    head->SetPropertyBlock(block);
    body->SetPropertyBlock(block);
    block.SetColor(color, Rgba(0, 0, 1));  // not applied: the renderers keep green
    EXPECT_EQ(head->propertyBlock().GetColor(color), Rgba(0, 1, 0));

    MaterialPropertyBlock out;
    out.SetFloat("_NoiseScale", 50.0f);
    head->GetPropertyBlock(out);  // replaces what `out` held
    EXPECT_FALSE(out.HasFloat(Shader::PropertyToID("_NoiseScale")));
    EXPECT_EQ(out.GetColor(color), Rgba(0, 1, 0));
    // Property overrides leave the material alone.
    EXPECT_EQ(shared->color, Rgba(0.2f, 0.4f, 0.6f));
}

TEST_F(MaterialTest, ActiveRendererListFollowsActivation) {
    auto has = [](MeshRenderer* r) {
        for (auto* x : MeshRenderer::All())
            if (x == r) return true;
        return false;
    };
    EXPECT_TRUE(has(head.Get()));
    head->gameObject().SetActive(false);
    EXPECT_FALSE(has(head.Get()));
    EXPECT_TRUE(has(body.Get()));
    // Switching off the component is enough to leave the list, even while its object stays active.
    body->SetEnabled(false);
    EXPECT_FALSE(has(body.Get()));
    // Made active again first, so that its absence below comes from the destruction and not from
    // the earlier deactivation.
    head->gameObject().SetActive(true);
    // Taken before the destruction, while the Ref still leads to the renderer. Afterwards the
    // pointer is only compared with the list entries, not dereferenced.
    MeshRenderer* raw = head.Get();
    Destroy(head->gameObject());
    Frames(1);
    EXPECT_FALSE(has(raw));
}
