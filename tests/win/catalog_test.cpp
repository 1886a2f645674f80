/*
 * Builds a DeviceCatalog on a scripted Direct3D and checks which adapters, display modes, devices
 * and format combinations it keeps, and in what order. Most tests loop over a table: each case
 * scripts the hardware, points a new catalog at it, sets the limits, calls BuildCatalog and reads
 * the lists back through small helpers that turn them into vectors. The limits and the script have
 * to be in place before BuildCatalog runs. When nothing usable remains for an adapter, the
 * expected result is success with the adapter absent, so those cases check AdapterCount and stop
 * before reading any combination.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/win/DeviceCatalog.h"
#include "tests/win/scripted_direct3d.h"

namespace {

// A format without a name here comes out as its number, so an unexpected one still shows up
// readably in a failed comparison.
std::string FormatName(D3DFORMAT f) {
  switch (f) {
    case D3DFMT_X8R8G8B8:
      return "X8R8G8B8";
    case D3DFMT_A8R8G8B8:
      return "A8R8G8B8";
    case D3DFMT_R5G6B5:
      return "R5G6B5";
    case D3DFMT_X1R5G5B5:
      return "X1R5G5B5";
    case D3DFMT_A1R5G5B5:
      return "A1R5G5B5";
    case D3DFMT_A2R10G10B10:
      return "A2R10G10B10";
    case D3DFMT_D16:
      return "D16";
    case D3DFMT_D15S1:
      return "D15S1";
    case D3DFMT_D24X8:
      return "D24X8";
    case D3DFMT_D24S8:
      return "D24S8";
    case D3DFMT_D24X4S4:
      return "D24X4S4";
    case D3DFMT_D32:
      return "D32";
    default:
      return std::to_string(static_cast<int>(f));
  }
}

std::string TypeName(D3DDEVTYPE t) {
  return t == D3DDEVTYPE_HAL ? "HAL" : t == D3DDEVTYPE_REF ? "REF" : "SW";
}

// One line per combination of the first adapter's devices: "HAL X8R8G8B8/A8R8G8B8 full".
std::vector<std::string> Combos(const DeviceCatalog& catalog, uint32_t adapter = 0) {
  // Lines are added in catalog order, device by device, so comparing the result with a list checks
  // the order as well as the content. The adapter must exist, because the record is used without a
  // null check.
  std::vector<std::string> lines;
  const AdapterRecord* a = catalog.AdapterAt(adapter);
  for (uint32_t d = 0; d < a->Devices.Count; ++d) {
    const DeviceRecord* device = a->DeviceAt(d);
    for (uint32_t c = 0; c < device->FormatCombos.Count; ++c) {
      const FormatCombo* combo = device->ComboAt(c);
      lines.push_back(TypeName(device->DeviceType) + " " + FormatName(combo->AdapterFormat) + "/" +
                      FormatName(combo->BackBufferFormat) + (combo->IsWindowed ? " window" : " full"));
    }
  }
  return lines;
}

// Looks only at the first device of the first adapter, and returns null if that device has no
// combination of the wanted kind. Callers dereference the result directly, so they first make sure
// that the catalog lists something.
const FormatCombo* FirstCombo(const DeviceCatalog& catalog, bool windowed) {
  const DeviceRecord* device = catalog.AdapterAt(0)->DeviceAt(0);
  for (uint32_t c = 0; c < device->FormatCombos.Count; ++c)
    if (device->ComboAt(c)->IsWindowed == windowed) return device->ComboAt(c);
  return nullptr;
}

std::vector<std::string> Depths(const FormatCombo& combo) {
  std::vector<std::string> out;
  for (uint32_t i = 0; i < combo.DepthFormats.Count; ++i) out.push_back(FormatName(combo.DepthFormatAt(i)));
  return out;
}

// The kinds are widened to int so that the tables can write them as plain numbers: 3 pure device,
// 2 hardware, 1 mixed, 0 software.
std::vector<int> Kinds(const FormatCombo& combo) {
  std::vector<int> out;
  for (uint32_t i = 0; i < combo.VertexProcessingKinds.Count; ++i)
    out.push_back(combo.VertexProcessingKindAt(i));
  return out;
}

std::vector<uint32_t> Intervals(const FormatCombo& combo) {
  std::vector<uint32_t> out;
  for (uint32_t i = 0; i < combo.PresentIntervals.Count; ++i) out.push_back(combo.PresentIntervalAt(i));
  return out;
}

// The script is declared before the catalog and is therefore destroyed after it, so the catalog's
// Direct3D pointer does not outlive the object behind it. Tests that loop over cases build their
// own pair instead, so nothing carries over from one case to the next.
struct CatalogTest : ::testing::Test {
  void SetUp() override { catalog.Direct3D = ScriptedDirect3D::Object(); }
  ScriptedDirect3D d3d;
  DeviceCatalog catalog;
};

TEST_F(CatalogTest, DisplayModesAreFilteredAndSorted) {
  const auto X = D3DFMT_X8R8G8B8, R = D3DFMT_R5G6B5;
  const struct {
    const char* name;
    std::vector<D3DDISPLAYMODE> listed;
    // Pairs of a format and a zero-based mode index whose read fails. With {X, 1} the second of
    // three modes, 800x600, is lost while the first and third stay, which shows that one failure
    // does not end the enumeration.
    std::set<std::pair<D3DFORMAT, UINT>> failing;
    std::vector<D3DDISPLAYMODE> kept;
  } cases[] = {
      {"refresh rates ascend within a size",
       {Mode(1024, 768, 85), Mode(640, 480, 85), Mode(1024, 768, 60), Mode(640, 480, 60)},
       {},
       {Mode(640, 480, 60), Mode(640, 480, 85), Mode(1024, 768, 60), Mode(1024, 768, 85)}},
      {"too small modes are dropped",
       {Mode(320, 240, 60), Mode(639, 480, 60), Mode(640, 479, 60), Mode(640, 480, 60), Mode(512, 384, 60)},
       {},
       {Mode(640, 480, 60)}},
      {"format sorts before refresh; 16-bit modes count",
       {Mode(800, 600, 85, R), Mode(800, 600, 60, X), Mode(800, 600, 60, R), Mode(640, 480, 75, R)},
       {},
       {Mode(640, 480, 75, R), Mode(800, 600, 60, X), Mode(800, 600, 60, R), Mode(800, 600, 85, R)}},
      {"a mode that cannot be read is skipped",
       {Mode(640, 480, 60), Mode(800, 600, 60), Mode(1024, 768, 60)},
       {{X, 1}},
       {Mode(640, 480, 60), Mode(1024, 768, 60)}},
      {"formats outside the allowed four are not asked for",
       {Mode(1024, 768, 60, D3DFMT_A8R8G8B8), Mode(1024, 768, 60, D3DFMT_R8G8B8), Mode(1024, 768, 60)},
       {},
       {Mode(1024, 768, 60)}},
  };
  for (const auto& c : cases) {
    ScriptedDirect3D scripted;
    scripted.Adapters[0].Modes = c.listed;
    scripted.Adapters[0].FailingModes = c.failing;
    DeviceCatalog built;
    // Object() is called without naming an instance, so the case's own script has to be
    // constructed before this line.
    built.Direct3D = ScriptedDirect3D::Object();
    ASSERT_EQ(built.BuildCatalog(), S_OK) << c.name;
    ASSERT_EQ(built.AdapterCount(), 1u) << c.name;
    const AdapterRecord* a = built.AdapterAt(0);
    std::vector<D3DDISPLAYMODE> got;
    for (uint32_t i = 0; i < a->DisplayModes.Count; ++i) got.push_back(a->ModeAt(i));
    // The sizes must agree before the loop below, which indexes both lists with the same counter.
    ASSERT_EQ(got.size(), c.kept.size()) << c.name;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i] == c.kept[i]) << c.name << " #" << i;
  }
}

// The kept adapter is the second one, so it sits at position 0 of the catalog while its Ordinal
// stays 1. Code that talks to Direct3D must use the ordinal, not the position in the list.
TEST_F(CatalogTest, AdapterWithOnlySmallModesIsNotListed) {
  d3d.Adapters.resize(2);
  d3d.Adapters[0].Modes = {Mode(320, 240, 60), Mode(512, 384, 60)};
  ASSERT_EQ(catalog.BuildCatalog(), S_OK);
  ASSERT_EQ(catalog.AdapterCount(), 1u);
  EXPECT_EQ(catalog.AdapterAt(0)->Ordinal, 1u);
}

// With one display format, two device types, two back buffer formats and both window states give 2
// * 2 * 2 = 8 lines. Asking for windowed only and for at least one alpha bit leaves one back
// buffer format and one state, so 2 lines. The 16-bit display formats pair only with a back buffer
// of their own format.
TEST_F(CatalogTest, FormatCombinationsInCatalogOrder) {
  const struct {
    const char* name;
    std::vector<D3DDISPLAYMODE> modes;
    bool requiresWindowed, requiresFullscreen;
    uint32_t minAlpha;
    std::vector<std::string> combos;
  } cases[] = {
      {"one display format",
       {Mode(1024, 768, 60)},
       false,
       false,
       0,
       {"HAL X8R8G8B8/A8R8G8B8 full", "HAL X8R8G8B8/A8R8G8B8 window", "HAL X8R8G8B8/X8R8G8B8 full",
        "HAL X8R8G8B8/X8R8G8B8 window", "REF X8R8G8B8/A8R8G8B8 full", "REF X8R8G8B8/A8R8G8B8 window",
        "REF X8R8G8B8/X8R8G8B8 full", "REF X8R8G8B8/X8R8G8B8 window"}},
      {"display formats in the order first seen over the allowed list",
       {Mode(800, 600, 60, D3DFMT_R5G6B5), Mode(640, 480, 60, D3DFMT_X1R5G5B5), Mode(640, 480, 60)},
       false,
       true,
       0,
       {"HAL X8R8G8B8/A8R8G8B8 full", "HAL X8R8G8B8/X8R8G8B8 full", "HAL X1R5G5B5/X1R5G5B5 full",
        "HAL R5G6B5/R5G6B5 full", "REF X8R8G8B8/A8R8G8B8 full", "REF X8R8G8B8/X8R8G8B8 full",
        "REF X1R5G5B5/X1R5G5B5 full", "REF R5G6B5/R5G6B5 full"}},
      {"windowed only, back buffers with alpha only",
       {Mode(1024, 768, 60)},
       true,
       false,
       1,
       {"HAL X8R8G8B8/A8R8G8B8 window", "REF X8R8G8B8/A8R8G8B8 window"}},
  };
  for (const auto& c : cases) {
    ScriptedDirect3D scripted;
    scripted.Adapters[0].Modes = c.modes;
    DeviceCatalog built;
    built.Direct3D = ScriptedDirect3D::Object();
    // These limits are applied while the catalog is built; set after BuildCatalog, they would not
    // change the lists it has already made.
    built.RequiresWindowed = c.requiresWindowed;
    built.RequiresFullscreen = c.requiresFullscreen;
    built.MinAlphaBits = c.minAlpha;
    ASSERT_EQ(built.BuildCatalog(), S_OK) << c.name;
    EXPECT_EQ(Combos(built), c.combos) << c.name;
  }
}

// The three device types all have caps, but the check refuses every combination for REF, so that
// device disappears. SW is accepted only in a window, and a back buffer must equal the display
// format, which rules out A8R8G8B8. That leaves two lines for HAL and one for SW.
TEST_F(CatalogTest, DeviceTypesWithoutCapsOrCombinationsAreLeftOut) {
  d3d.Adapters[0].DeviceCaps = {{D3DDEVTYPE_SW, Caps()}, {D3DDEVTYPE_REF, Caps()}, {D3DDEVTYPE_HAL, Caps()}};
  d3d.Adapters[0].DeviceTypeWorks = [](D3DDEVTYPE type, D3DFORMAT a, D3DFORMAT b, BOOL windowed) {
    return type != D3DDEVTYPE_REF && a == b && (type == D3DDEVTYPE_HAL || windowed);
  };
  ASSERT_EQ(catalog.BuildCatalog(), S_OK);
  EXPECT_EQ(Combos(catalog),
            (std::vector<std::string>{"HAL X8R8G8B8/X8R8G8B8 full", "HAL X8R8G8B8/X8R8G8B8 window",
                                      "SW X8R8G8B8/X8R8G8B8 window"}));
  // With REF left out, position 1 holds SW. Comparing the caps with the record's own type catches
  // caps that were stored with the wrong device.
  for (uint32_t d = 0; d < 2; ++d) {
    const DeviceRecord* device = catalog.AdapterAt(0)->DeviceAt(d);
    EXPECT_EQ(device->Caps.DeviceType, device->DeviceType);
    EXPECT_EQ(device->AdapterOrdinal, 0u);
  }
}

// The limits act on the bits of each format: a minimum of one stencil bit drops D16, D24X8 and D32
// and keeps D15S1, D24S8 and D24X4S4. When eight stencil bits are required and only D16 and D24X8
// are supported, no depth format is left and the combinations go with it. The same limits without
// a depth buffer keep all 8 combinations, each with an empty depth list.
TEST_F(CatalogTest, DepthFormatsFollowTheLimitsAndChecks) {
  const auto all =
      std::set<D3DFORMAT>{D3DFMT_D16, D3DFMT_D15S1, D3DFMT_D24X8, D3DFMT_D24S8, D3DFMT_D24X4S4, D3DFMT_D32};
  const struct {
    const char* name;
    bool usesDepth;
    uint32_t minDepth, minStencil;
    std::set<D3DFORMAT> supported;
    bool only24BitMatch;
    std::vector<std::string> depths;  // of the first full-screen combination; empty: none kept
    size_t combos;
  } cases[] = {
      {"candidate order", true, 15, 0, all, false, {"D16", "D15S1", "D24X8", "D24S8", "D24X4S4", "D32"}, 8},
      {"what Wine offers",
       true,
       15,
       0,
       {D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D24S8},
       false,
       {"D16", "D24X8", "D24S8"},
       8},
      {"stencil required", true, 15, 1, all, false, {"D15S1", "D24S8", "D24X4S4"}, 8},
      {"deep buffers only", true, 24, 0, all, false, {"D24X8", "D24S8", "D24X4S4", "D32"}, 8},
      {"must match the back buffer", true, 15, 0, all, true, {"D24X8", "D24S8", "D24X4S4"}, 8},
      {"no depth format discards the combinations", true, 15, 8, {D3DFMT_D16, D3DFMT_D24X8}, false, {}, 0},
      {"without a depth buffer nothing is asked", false, 15, 8, {}, false, {}, 8},
  };
  for (const auto& c : cases) {
    ScriptedDirect3D scripted;
    scripted.Adapters[0].DepthFormats = c.supported;
    // Supporting a depth format and matching it to a back buffer are separate checks. All six
    // formats pass the first here, and only the three with 24 depth bits pass the second.
    if (c.only24BitMatch)
      scripted.Adapters[0].DepthMatches = [](D3DFORMAT, D3DFORMAT d) { return DepthBitsOf(d) == 24; };
    DeviceCatalog built;
    built.Direct3D = ScriptedDirect3D::Object();
    built.UsesDepthBuffer = c.usesDepth;
    built.MinDepthBits = c.minDepth;
    built.MinStencilBits = c.minStencil;
    ASSERT_EQ(built.BuildCatalog(), S_OK) << c.name;
    // Without combinations there is no adapter record, and Combos and FirstCombo would dereference
    // a missing one.
    if (c.combos == 0) {
      EXPECT_EQ(built.AdapterCount(), 0u) << c.name;
      continue;
    }
    ASSERT_EQ(Combos(built).size(), c.combos) << c.name;
    EXPECT_EQ(Depths(*FirstCombo(built, false)), c.depths) << c.name;
  }
}

// An empty support set means that not even type 0, no multisampling, is accepted. A combination
// without any multisample type is not kept, so the adapter vanishes too.
TEST_F(CatalogTest, MultisampleTypesInCandidateOrder) {
  const struct {
    std::set<int> supported;
    std::vector<int> listed;
  } cases[] = {{{0, 1, 4}, {0, 1, 4}}, {{16, 2, 0}, {0, 2, 16}}, {{0}, {0}}, {{}, {}}};
  for (const auto& c : cases) {
    ScriptedDirect3D scripted;
    scripted.Adapters[0].Multisample = c.supported;
    DeviceCatalog built;
    built.Direct3D = ScriptedDirect3D::Object();
    ASSERT_EQ(built.BuildCatalog(), S_OK);
    if (c.listed.empty()) {
      EXPECT_EQ(built.AdapterCount(), 0u);
      continue;
    }
    const FormatCombo* combo = FirstCombo(built, true);
    std::vector<int> got;
    for (uint32_t i = 0; i < combo->MultisampleTypes.Count; ++i) got.push_back(combo->MultisampleTypeAt(i));
    EXPECT_EQ(got, c.listed);
  }
}

// What the filter refuses in the vertex-processing test below.
int RefusedKinds = 0;  // bit per kind
// The filter gets no argument of the test's own, so the kinds to refuse reach it through the
// global. With RefusedKinds at 1 << 3, kind 3 meets its bit and is refused, while kind 2 tests bit
// value 4 and is accepted.
bool RefusingFilter(const D3DCAPS9* caps, VertexProcessingKind kind, D3DFORMAT) {
  EXPECT_NE(caps, nullptr);
  return !(RefusedKinds & (1 << kind));
}

// The software kind is offered whatever the caps say, and the mixed kind needs
// UsesMixedVertexProcessing. The pure kind needs the hardware T&L bit beside its own, so the pure
// bit alone still gives {0}. The filter has the last word: if it refuses everything that is left,
// the combination is discarded.
TEST_F(CatalogTest, VertexProcessingKinds) {
  const DWORD tnl = D3DDEVCAPS_HWTRANSFORMANDLIGHT, pure = D3DDEVCAPS_PUREDEVICE;
  const struct {
    const char* name;
    DWORD devCaps;
    bool mixed;
    bool filter;
    int refused;
    std::vector<int> kinds;  // empty: the combinations are discarded
  } cases[] = {
      {"pure device", tnl | pure, false, false, 0, {3, 2, 0}},
      {"hardware T&L without pure device", tnl, false, false, 0, {2, 0}},
      {"pure bit without T&L counts for nothing", pure, false, false, 0, {0}},
      {"no hardware T&L", 0, false, false, 0, {0}},
      {"mixed when asked for", tnl | pure, true, false, 0, {3, 2, 1, 0}},
      {"accepting filter", tnl | pure, false, true, 0, {3, 2, 0}},
      {"filter refusing pure", tnl | pure, false, true, 1 << 3, {2, 0}},
      {"filter refusing software", tnl | pure, false, true, 1 << 0, {3, 2}},
      {"filter refusing software without T&L", 0, false, true, 1 << 0, {}},
      {"filter refusing all", tnl | pure, true, true, 0xF, {}},
  };
  for (const auto& c : cases) {
    ScriptedDirect3D scripted;
    scripted.Adapters[0].DeviceCaps = {{D3DDEVTYPE_HAL, Caps(c.devCaps)}};
    DeviceCatalog built;
    built.Direct3D = ScriptedDirect3D::Object();
    built.UsesMixedVertexProcessing = c.mixed;
    // The filter runs inside BuildCatalog, so its mask must be set before that call. It is
    // assigned in every case, which clears the mask of the case before.
    RefusedKinds = c.refused;
    if (c.filter) built.DeviceFilter = RefusingFilter;
    ASSERT_EQ(built.BuildCatalog(), S_OK) << c.name;
    if (c.kinds.empty()) {
      EXPECT_EQ(built.AdapterCount(), 0u) << c.name;
      continue;
    }
    // Vertex processing does not depend on the window state, so both combinations must give the
    // same list.
    for (bool windowed : {false, true}) EXPECT_EQ(Kinds(*FirstCombo(built, windowed)), c.kinds) << c.name;
  }
}

// D3DPRESENT_INTERVAL_DEFAULT has the value 0 and so cannot be found by testing a caps bit; it is
// expected in every list, even with caps of 0. Windowed combinations leave out TWO, THREE and
// FOUR: caps of TWO give {D, TWO} in full screen but only {D} in a window.
TEST_F(CatalogTest, PresentIntervalsWindowedAndFullScreen) {
  const uint32_t I = D3DPRESENT_INTERVAL_IMMEDIATE, D = D3DPRESENT_INTERVAL_DEFAULT,
                 ONE = D3DPRESENT_INTERVAL_ONE, TWO = D3DPRESENT_INTERVAL_TWO,
                 THREE = D3DPRESENT_INTERVAL_THREE, FOUR = D3DPRESENT_INTERVAL_FOUR;
  const struct {
    DWORD caps;
    std::vector<uint32_t> full, windowed;
  } cases[] = {
      {I | ONE, {I, D, ONE}, {I, D, ONE}},
      {0, {D}, {D}},
      {I | ONE | TWO | THREE | FOUR, {I, D, ONE, TWO, THREE, FOUR}, {I, D, ONE}},
      {ONE | FOUR, {D, ONE, FOUR}, {D, ONE}},
      {TWO, {D, TWO}, {D}},
  };
  for (const auto& c : cases) {
    ScriptedDirect3D scripted;
    scripted.Adapters[0].DeviceCaps = {{D3DDEVTYPE_HAL, Caps(D3DDEVCAPS_HWTRANSFORMANDLIGHT, c.caps)}};
    DeviceCatalog built;
    built.Direct3D = ScriptedDirect3D::Object();
    ASSERT_EQ(built.BuildCatalog(), S_OK);
    EXPECT_EQ(Intervals(*FirstCombo(built, false)), c.full) << c.caps;
    EXPECT_EQ(Intervals(*FirstCombo(built, true)), c.windowed) << c.caps;
  }
}

// The channel figure is that of the narrowest colour channel: R5G6B5 gives 5 and R3G3B2 gives 2.
// Colour formats give 0 for depth and stencil, and depth formats give 0 for channel and alpha.
// D3DFMT_A8 gives 0 throughout, alpha included.
TEST_F(CatalogTest, FormatBitTables) {
  const struct {
    D3DFORMAT f;
    uint32_t channel, alpha, depth, stencil;
  } cases[] = {
      {D3DFMT_R8G8B8, 8, 0, 0, 0},   {D3DFMT_A8R8G8B8, 8, 8, 0, 0},     {D3DFMT_X8R8G8B8, 8, 0, 0, 0},
      {D3DFMT_R5G6B5, 5, 0, 0, 0},   {D3DFMT_X1R5G5B5, 5, 0, 0, 0},     {D3DFMT_A1R5G5B5, 5, 1, 0, 0},
      {D3DFMT_A4R4G4B4, 4, 4, 0, 0}, {D3DFMT_X4R4G4B4, 4, 0, 0, 0},     {D3DFMT_R3G3B2, 2, 0, 0, 0},
      {D3DFMT_A8R3G3B2, 2, 8, 0, 0}, {D3DFMT_A2B10G10R10, 10, 2, 0, 0}, {D3DFMT_A2R10G10B10, 10, 2, 0, 0},
      {D3DFMT_D32, 0, 0, 32, 0},     {D3DFMT_D15S1, 0, 0, 15, 1},       {D3DFMT_D24S8, 0, 0, 24, 8},
      {D3DFMT_D24X8, 0, 0, 24, 0},   {D3DFMT_D24X4S4, 0, 0, 24, 4},     {D3DFMT_D16, 0, 0, 16, 0},
      {D3DFMT_A8, 0, 0, 0, 0},       {D3DFMT_UNKNOWN, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChannelBitsOf(c.f), c.channel) << c.f;
    EXPECT_EQ(AlphaBitsOf(c.f), c.alpha) << c.f;
    EXPECT_EQ(DepthBitsOf(c.f), c.depth) << c.f;
    EXPECT_EQ(StencilBitsOf(c.f), c.stencil) << c.f;
  }
}

TEST_F(CatalogTest, FailuresOfTheBuild) {
  DeviceCatalog without;
  EXPECT_EQ(without.BuildCatalog(), E_FAIL);

  const auto saved = GrowList::Allocate;
  // The allocator hook is shared by all lists. The result is kept in hr so that the hook can be
  // put back before anything is checked and later lists can allocate again.
  GrowList::Allocate = [](std::size_t) -> void* { return nullptr; };
  const HRESULT hr = catalog.BuildCatalog();
  GrowList::Allocate = saved;
  EXPECT_EQ(hr, E_OUTOFMEMORY);

  // A system without adapters is not an error: the build succeeds and the catalog is empty, unlike
  // the missing Direct3D object above, which gives E_FAIL.
  d3d.Adapters.clear();
  DeviceCatalog empty;
  empty.Direct3D = ScriptedDirect3D::Object();
  EXPECT_EQ(empty.BuildCatalog(), S_OK);
  EXPECT_EQ(empty.AdapterCount(), 0u);
}

}  // namespace
