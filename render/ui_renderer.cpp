/*
 * Turns the tree of canvases into ImGui draw lists and submits them to the GL as a separate step.
 * The font atlas may be rasterised on a worker thread; Init joins it and builds the ImGui context
 * on that atlas. In a frame, Prepare walks the root canvases, DrawHierarchy recurses with nested
 * clip rectangles, DrawObject emits the shapes and text, and a digest of the finished lists is
 * returned. Draw then sends those lists out. Rectangles come in with y up and are flipped to the
 * window's y down as they are emitted.
 */
#include "render/ui_renderer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "render/frame_digest.h"

namespace engine {

namespace {

// Light texts at least this tall (pixels) are outlined.
constexpr float kOutlinedTextPixels = 40.0f;

// Tried in this order when no path is given; the first that exists is used.
constexpr const char* kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
// Glyphs are rasterised at this size and scaled for each text.
constexpr float kFontPixels = 64.0f;

// Clamps each channel and rounds to the nearest step: 0.5 gives 128, and anything from 1.0 up
// gives 255.
ImU32 Colour(Rgba c) {
    auto ch = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

}  // namespace

UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer() {
    // Destroying a thread that is still joinable ends the program, and the worker writes to this
    // object's members.
    if (_fontWorker.joinable()) _fontWorker.join();
    if (_ready) {
        _lists.reset();           // its GL objects go while the context is current
        ImGui::DestroyContext();  // the atlas is ours, not the context's
    }
}

// May run on the worker thread, so it keeps to the font members and needs neither a GL nor an
// ImGui context.
void UiRenderer::BuildFont(const std::string& fontPath) {
    auto atlas = std::make_unique<ImFontAtlas>();
    std::string path = fontPath;
    if (path.empty())
        for (const char* p : kFontPaths)
            if (std::filesystem::exists(p)) {
                path = p;
                break;
            }
    ImFont* font = nullptr;
    if (!path.empty() && std::filesystem::exists(path))
        font = atlas->AddFontFromFileTTF(path.c_str(), kFontPixels);
    if (!font) {
        // The name is just noted here; Init logs the warning once the worker has been joined.
        _fontMissing = path.empty() ? std::string("DejaVu") : path;
        ImFontConfig cfg;
        cfg.SizePixels = 26.0f;
        font = atlas->AddFontDefault(&cfg);
    }
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // The pixels are not used here: the call is made so that the atlas is already built when the
    // renderer asks for it.
    atlas->GetTexDataAsRGBA32(&pixels, &width, &height);  // rasterises every glyph
    _font = font;
    _atlas = std::move(atlas);
}

void UiRenderer::PrepareFont(const std::string& fontPath) {
    if (_atlas || _fontWorker.joinable()) return;
#ifdef __EMSCRIPTEN__
    BuildFont(fontPath);  // the web build has no threads
#else
    // The path is captured by value, as the caller's string may be gone before the worker reads
    // it.
    _fontWorker = std::thread([this, fontPath] { BuildFont(fontPath); });
#endif
}

bool UiRenderer::Init(bool gles, const std::string& fontPath, std::string& error) {
    if (_ready) return true;
    // The worker owns the atlas until it is joined.
    if (_fontWorker.joinable()) _fontWorker.join();
    // An atlas already built by PrepareFont is kept, and `fontPath` is then not looked at.
    if (!_atlas) BuildFont(fontPath);
    if (!_fontMissing.empty())
        Log::Warning("UI font not found (" + _fontMissing + "); using the built-in font");
    IMGUI_CHECKVERSION();
    // A context given an atlas shares it without owning it, so _atlas has to outlive the context.
    ImGui::CreateContext(_atlas.get());
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    _lists = std::make_unique<ImDrawDataRenderer>();
    // A failure undoes the context and the list renderer but keeps the atlas, so another Init need
    // not rasterise again.
    if (!_lists->Init(gles, error)) {
        error = "the interface's GL drawing did not start: " + error;
        _lists.reset();
        ImGui::DestroyContext();
        return false;
    }
    _ready = true;
    return true;
}

uint64_t UiRenderer::Prepare(const Viewport& vp, int windowWidth, int windowHeight, float dt) {
    // Cleared first, so that after an early return Draw has nothing to submit.
    _prepared = false;
    if (!_ready) return 0;
    _viewport = vp;
    _windowHeight = windowHeight;
    _elements = 0;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
    // ImGui wants a positive step, so a zero or negative one becomes a sixtieth of a second.
    io.DeltaTime = dt > 0.0f ? dt : 1.0f / 60.0f;
    ImGui::NewFrame();
    // The background list spans the whole display and needs no ImGui window.
    ImDrawList* dl = ImGui::GetBackgroundDrawList();

    Canvas::ForceUpdateCanvases();
    auto& canvases = _canvases;
    canvases.clear();
    // A canvas nested in another is reached by DrawHierarchy from its root; listing it here as
    // well would draw it twice.
    for (Canvas* c : Canvas::enabledCanvases())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) canvases.push_back(c);
    // An insertion sort: a handful of canvases, and unlike std::stable_sort it needs no buffer.
    auto before = [](const Canvas* a, const Canvas* b) {
        // Canvases drawn later lie on top, so the higher sortingOrder wins, and among equals the
        // higher enableOrder.
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->enableOrder() < b->enableOrder();
    };
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t j = i; j > 0 && before(canvases[j], canvases[j - 1]); --j)
            std::swap(canvases[j], canvases[j - 1]);
    // Everything stays inside the game's area of the window.
    const float top = static_cast<float>(windowHeight - vp.y - vp.height);
    dl->PushClipRect(ImVec2(static_cast<float>(vp.x), top),
                     ImVec2(static_cast<float>(vp.x + vp.width), top + static_cast<float>(vp.height)));
    for (Canvas* c : canvases) {
        // Scroll view targets matter within one canvas's walk, so the list starts empty for the
        // next.
        _clipTargets.clear();
        DrawHierarchy(c->transform(), dl);
    }
    dl->PopClipRect();

    // The draw data stays valid until the next NewFrame, which is what lets Draw run later.
    ImGui::Render();
    _prepared = true;
    const ImDrawData* data = ImGui::GetDrawData();
    FrameDigest digest;
    digest.Add(data->DisplayPos);
    digest.Add(data->DisplaySize);
    digest.Add(data->FramebufferScale);
    _preparedDrawCalls = 0;
    for (int i = 0; i < data->CmdListsCount; ++i) {
        const ImDrawList& list = *data->CmdLists[i];
        digest.Add(list.VtxBuffer.Data, static_cast<size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert));
        digest.Add(list.IdxBuffer.Data, static_cast<size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            // Commands are added field by field, so padding bytes cannot change the digest of an
            // equal picture.
            digest.Add(cmd.ClipRect);
            digest.Add(cmd.TextureId);
            digest.Add(cmd.VtxOffset);
            digest.Add(cmd.IdxOffset);
            digest.Add(cmd.ElemCount);
            // Callbacks and empty commands issue no draw call of ours, so they are not counted.
            if (!cmd.UserCallback && cmd.ElemCount > 0) ++_preparedDrawCalls;
        }
    }
    return digest.value();
}

void UiRenderer::Draw() {
    // The flag stays set afterwards, so the same lists can be drawn again without another Prepare.
    if (!_prepared) return;
    _drawCalls = _preparedDrawCalls;
    _lists->Draw(*ImGui::GetDrawData(), _viewport);
}

void UiRenderer::DrawHierarchy(Transform& t, ImDrawList* dl) {
    GameObject& obj = t.gameObject();
    // Returning here leaves out the whole subtree, not just this object.
    if (!obj.activeInHierarchy() || !obj.IsAlive()) return;
    // A rectangle mask clips everything below it, and so does a scroll view's viewport.
    auto mask = obj.GetComponent<RectMask2D>();
    bool clip = (mask && mask->isActiveAndEnabled()) ||
                std::find(_clipTargets.begin(), _clipTargets.end(), &obj) != _clipTargets.end();
    if (auto sr = obj.GetComponent<ScrollRect>(); sr && sr->isActiveAndEnabled()) {
        // Without a viewport the scroll view clips at its own rectangle. Otherwise the target is
        // remembered, and the clip starts when the walk comes down to that object.
        const GameObject* target = sr->viewport ? &sr->viewport->gameObject() : &obj;
        if (target == &obj)
            clip = true;
        else
            _clipTargets.push_back(target);
    }
    if (clip) {
        auto rt = obj.GetComponent<RectTransform>();
        Rect r = rt ? rt->ScreenRect() : Rect{};
        const float ox = static_cast<float>(_viewport.x);
        const float oy = static_cast<float>(_windowHeight - _viewport.y);
        // The last argument intersects with the clip in force, so a nested mask can narrow the
        // area but not widen it. The flip turns yMax into the smaller y, hence the top edge.
        dl->PushClipRect(ImVec2(ox + r.xMin(), oy - r.yMax()), ImVec2(ox + r.xMax(), oy - r.yMin()), true);
    }
    // The object goes before its children, so they cover it; its own mask clips its own graphics
    // too.
    DrawObject(obj, dl);
    for (Transform* child : t.children()) DrawHierarchy(*child, dl);
    // Must pair with the push above, or the clip would leak to the siblings drawn next.
    if (clip) dl->PopClipRect();
}

void UiRenderer::DrawObject(GameObject& obj, ImDrawList* dl) {
    auto rt = obj.GetComponent<RectTransform>();
    if (!rt) return;
    // Screen space (origin bottom-left, y up) to the window's ImGui space (origin top-left, y down).
    const float ox = static_cast<float>(_viewport.x);
    const float oy = static_cast<float>(_windowHeight - _viewport.y);
    auto toIm = [&](Vec3 p) { return ImVec2(ox + p.x, oy - p.y); };

    for (const auto& comp : obj.components()) {
        auto* g = dynamic_cast<Graphic*>(comp.get());
        if (!g || !g->isActiveAndEnabled()) continue;
        if (auto* img = dynamic_cast<Image*>(g)) {
            Rgba c = img->color;
            if (auto sel = obj.GetComponent<Selectable>()) {
                if (!sel->IsInteractable()) {
                    // Disabled colours go to grey between 0.1 and 0.9 and lose opacity: opaque red
                    // (1, 0, 0) becomes about 0.37 in all channels with alpha 0.6.
                    float grey = (c.r + c.g + c.b) / 3.0f;
                    c = Rgba(grey * 0.8f + 0.1f, grey * 0.8f + 0.1f, grey * 0.8f + 0.1f, c.a * 0.6f);
                } else if (sel->isPressed()) {
                    c = Rgba(c.r * 0.72f, c.g * 0.72f, c.b * 0.72f, c.a);
                }
            }
            if (c.a <= 0.0f) continue;
            auto corners = rt->GetWorldCorners();
            // The corners run bottom-left, top-left, top-right, bottom-right, so b and d are the
            // minimum and maximum once y points down.
            const ImVec2 a = toIm(corners[0]), b = toIm(corners[1]), cc = toIm(corners[2]),
                         d = toIm(corners[3]);
            // A rounded rectangle cannot be rotated in a draw list, so a turned sprite falls back
            // to the plain quad.
            const bool axisAligned = a.x == b.x && b.y == cc.y;
            if (!img->sprite.empty() && axisAligned) {
                // Sprites are drawn as shapes: "circle" round, any other (such as "rounded") with soft
                // corners.
                const float side = std::min(cc.x - b.x, a.y - b.y);
                // Taken from the shorter side: a 100 by 60 "circle" gets radius 30 and looks like
                // a pill, while other sprites of that size get 10.8.
                const float rounding = img->sprite == "circle" ? side * 0.5f : side * 0.18f;
                dl->AddRectFilled(b, d, Colour(c), rounding);
            } else {
                dl->AddQuadFilled(a, b, cc, d, Colour(c));
            }
            ++_elements;
        } else if (auto* txt = dynamic_cast<Text*>(g)) {
            if (txt->text.empty() || txt->color.a <= 0.0f) continue;
            Rect r = rt->ScreenRect();
            // The absolute value keeps the size positive when the object is mirrored.
            float size = static_cast<float>(txt->fontSize) * std::fabs(obj.transform().lossyScale().y);
            if (txt->fitToBox) {
                // One line, as large as fits: the type shrinks to the rectangle's width.
                const float width = _font->CalcTextSizeA(size, FLT_MAX, 0.0f, txt->text.c_str()).x;
                // Width grows in step with size: type of size 40 that is 400 wide in a 300 wide
                // rectangle becomes size 30.
                if (width > r.width && width > 0.0f) size *= r.width / width;
            }
            // Also catches a fitted text whose rectangle has no width, where the size has become
            // 0.
            if (size < 1.0f) continue;
            // The wrap call takes a scale relative to the rasterised size: 32 on a 64 pixel font
            // is 0.5.
            const float scale = size / _font->FontSize;
            // Break into lines: at newlines, and where words pass the rectangle's width.
            struct Line {
                const char* begin;
                const char* end;
                float width;
            };
            // Lines point into the text and copy nothing; what comes after the 64th line is not
            // drawn.
            Line lines[64];
            int count = 0;
            const char* s = txt->text.c_str();
            const char* end = s + txt->text.size();
            while (s < end && count < 64) {
                const char* nl = std::find(s, end, '\n');
                const char* brk =
                    txt->fitToBox ? nl : _font->CalcWordWrapPositionA(scale, s, nl, std::max(r.width, size));
                // If not even one character fits, the rest up to the newline goes on this line;
                // without that the loop would not advance.
                if (brk == s) brk = nl;
                const char* e = brk;
                while (e > s && e[-1] == ' ') --e;
                // Measured without the trailing spaces, so that centred and right-aligned lines
                // sit by their visible part.
                lines[count++] = {s, e, _font->CalcTextSizeA(size, FLT_MAX, 0.0f, s, e).x};
                s = brk;
                while (s < end && *s == ' ') ++s;
                // One newline is eaten per line, so blank lines survive: "A\n\nB" gives "A", an
                // empty line and "B".
                if (s < end && *s == '\n' && s == nl) ++s;
            }
            const float lineHeight = size * 1.15f;
            const float blockHeight = lineHeight * static_cast<float>(count);
            // Alignment counts row by row: 5 gives column 2 and row 1, which is right and middle.
            const int col = static_cast<int>(txt->alignment) % 3;  // left, centre, right
            const int row = static_cast<int>(txt->alignment) / 3;  // upper, middle, lower
            // y is the top of the block, still with y up. Two lines of size 20 are 46 high, so
            // centred on 100 they start at 123.
            float y = row == 0   ? r.yMax()
                      : row == 1 ? r.center().y + blockHeight * 0.5f
                                 : r.yMin() + blockHeight;
            const Rgba c = txt->color;
            // Weighted brightness: white reaches 1.0 and is light, pure red 0.3 and is not.
            const bool light = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f > 0.6f;
            for (int i = 0; i < count; ++i) {
                const Line& l = lines[i];
                float x = col == 0 ? r.xMin() : col == 1 ? r.center().x - l.width * 0.5f : r.xMax() - l.width;
                // Half of the extra line height goes above the glyphs: 1.5 pixels at size 20.
                ImVec2 p(ox + x, oy - y + (lineHeight - size) * 0.5f);
                // A soft shadow keeps light text readable over the bright water; large light text
                // (titles, banners) also gets a thin dark outline, for pale backgrounds such as
                // the frozen screen's ice.
                if (txt->outline > 0.0f) {
                    // A solid outline all round: the text reads over any colour behind it.
                    const ImU32 edge = IM_COL32(10, 20, 35, static_cast<int>(235 * c.a));
                    const float o = size * txt->outline;
                    // Eight copies an eighth of a turn apart; at size 50 and outline 0.04 they lie
                    // 2 pixels out.
                    for (int k = 0; k < 8; ++k) {
                        const float a = static_cast<float>(k) * 0.7853982f;
                        dl->AddText(_font, size, ImVec2(p.x + o * std::cos(a), p.y + o * std::sin(a)), edge,
                                    l.begin, l.end);
                    }
                } else if (light) {
                    const ImU32 dark = IM_COL32(0, 20, 40, static_cast<int>(110 * c.a));
                    if (size >= kOutlinedTextPixels) {
                        const float o = size * 0.035f;
                        for (ImVec2 d : {ImVec2(-o, -o), ImVec2(o, -o), ImVec2(-o, o), ImVec2(o, o)})
                            dl->AddText(_font, size, ImVec2(p.x + d.x, p.y + d.y), dark, l.begin, l.end);
                    }
                    dl->AddText(_font, size, ImVec2(p.x + size * 0.05f, p.y + size * 0.06f), dark, l.begin,
                                l.end);
                }
                // Drawn last, so that the text covers the inner parts of its edge and shadow.
                dl->AddText(_font, size, p, Colour(c), l.begin, l.end);
                y -= lineHeight;
            }
            ++_elements;
        }
    }
}

}  // namespace engine
