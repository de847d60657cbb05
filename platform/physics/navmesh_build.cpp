/*
 * Turns world-space triangles into one Detour tile. Geometry collects the triangles with a
 * walkable mark each, and buildTile runs them through the Recast stages: voxels, filtering,
 * regions, outlines, polygons, detail mesh, then serialised tile data. Each stage reads the result
 * of the one before, so their order is fixed. The Recast objects sit in owning pointers local to
 * the call, so a failure at any stage can simply return with the reason in error and leave the
 * data empty.
 */
#include "platform/physics/navmesh_build.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <utility>

namespace bg::nav {

// Corners are not shared between triangles: each call appends three new vertices. With 18 floats
// stored, base is 18 / 3 = 6 and the indices are 6, 7, 8.
void Geometry::addTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, bool walk) {
  int base = int(vertices.size() / 3);
  for (glm::vec3 v : {a, b, c}) vertices.insert(vertices.end(), {v.x, v.y, v.z});
  indices.insert(indices.end(), {base, base + 1, base + 2});
  walkable.push_back(walk);
}

void Geometry::addBox(const glm::mat4& toWorld, glm::vec3 center, glm::vec3 size, bool walk) {
  auto place = [&](glm::vec3 p) { return glm::vec3(toWorld * glm::vec4(p, 1.0f)); };
  const glm::vec3 h = size * 0.5f;
  glm::vec3 corner[8];
  // The bits of i choose the sides: corner 5 (binary 101) is +x, -y, +z.
  for (int i = 0; i < 8; ++i) corner[i] = place(center + h * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1));
  // Each row goes around the rim of its face, so corners 0-1-2 and 0-2-3 of a row split the quad
  // into two triangles without overlap.
  static constexpr int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  const glm::vec3 middle = place(center);
  for (const auto& f : faces) {
    const glm::vec3 q[4] = {corner[f[0]], corner[f[1]], corner[f[2]], corner[f[3]]};
    const glm::vec3 faceMiddle = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
    for (int t = 0; t < 2; ++t) {
      glm::vec3 a = q[0], b = q[1 + t], c = q[2 + t];
      // The test uses placed corners, so a mirroring toWorld, which flips the winding, is
      // corrected too. Recast judges slope by the normal's upward part, so winding decides what
      // can be walked on.
      if (glm::dot(glm::cross(b - a, c - a), faceMiddle - middle) < 0.0f) std::swap(b, c);
      addTriangle(a, b, c, walk);
    }
  }
}

// The sizes are compared first so that memcmp never reads past the shorter array. Comparing bytes
// tells 0.0 from -0.0, which == on floats would not.
bool Geometry::same(const Geometry& o) const {
  return vertices.size() == o.vertices.size() &&
         std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(float)) == 0 &&
         indices == o.indices && walkable == o.walkable;
}

// The buffer comes from Detour's allocator, so delete would not match it.
void TileData::Free::operator()(unsigned char* p) const { dtFree(p); }

namespace {

// The free function is a template argument, so the deleter holds no state and a null pointer is
// never passed to it by unique_ptr.
template <class T, void (*F)(T*)>
struct RcFree {
  void operator()(T* p) const { F(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RcFree<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, RcFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, RcFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RcFree<rcPolyMesh, rcFreePolyMesh>>;
using Detail = std::unique_ptr<rcPolyMeshDetail, RcFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// Detour's default query filter refuses polygons whose flags are zero, so a walkable one needs at
// least one bit.
constexpr unsigned short kWalkFlag = 1;

}  // namespace

TileData buildTile(const Geometry& g, const NavMeshBuildSettings& s, std::string& error) {
  TileData out;
  const int nv = int(g.vertices.size() / 3);
  const int nt = int(g.triangleCount());
  if (nt == 0) {
    error = "no walkable surface in the scene";
    return out;
  }
  // False turns off the context's logging and timers.
  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // World lengths become whole cells, rounded to the cautious side: height and radius up, climb
  // down. With the defaults, the radius 0.5 / 0.3 = 1.67 becomes 2 cells, and the climb 0.4 / 0.2
  // stays 2.
  cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = int(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // Region areas count cells: 64 cells of 0.3 by 0.3 cover 5.76 square units.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  rcCalcBounds(g.vertices.data(), nv, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "the height field could not be made";
    return out;
  }
  // Flat enough triangles of walkable sources are walked on; the rest block.
  std::vector<unsigned char> areas(std::size_t(nt), 0);
  // This marks by slope alone, so the loop after it must clear the blocking sources, or flat roofs
  // would count as ground.
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), nv, g.indices.data(), nt, areas.data());
  for (int i = 0; i < nt; ++i)
    if (!g.walkable[std::size_t(i)]) areas[std::size_t(i)] = RC_NULL_AREA;
  if (!rcRasterizeTriangles(&ctx, g.vertices.data(), nv, g.indices.data(), areas.data(), nt, *solid,
                            cfg.walkableClimb)) {
    error = "the triangles could not be rasterized";
    return out;
  }
  // This filter can make low steps walkable again, so it runs before the two that take away ledges
  // and places without headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Compact chf(rcAllocCompactHeightfield());
  // The || chain keeps the order: erosion first pulls the area back from walls by the agent's
  // radius, so that the distance field and regions see only where its centre may go.
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "the walkable regions could not be found";
    return out;
  }
  Contours cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    error = "the region outlines could not be traced";
    return out;
  }
  PolyMesh pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    error = "the polygons could not be built";
    return out;
  }
  Detail dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    error = "the detail mesh could not be built";
    return out;
  }
  if (pmesh->npolys == 0) {
    error = "no walkable surface in the scene";
    return out;
  }
  for (int i = 0; i < pmesh->npolys; ++i)
    if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->flags[i] = kWalkFlag;

  dtNavMeshCreateParams p{};
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  // Detour takes these in world units, unlike the cell counts in cfg.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentMaxClimb;
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) {
    error = "the mesh data could not be made";
    return out;
  }
  out.data.reset(data);
  out.size = size;
  return out;
}

}  // namespace bg::nav
