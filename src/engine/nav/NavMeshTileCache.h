#pragma once
// Internal to the navigation module: the callbacks a Detour tile cache needs.
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <cstring>
#include <vector>

#include "engine/nav/NavMeshTypes.h"

namespace engine::nav_detail {

// Layers are small and stay in memory: storing them as they are costs less
// than a compressor we would have to carry.
class PassThroughCompressor final : public dtTileCacheCompressor {
 public:
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// Runs on every tile the cache (re)builds: turns Recast areas back into ours,
// makes each area its own filter bit, and hands the off-mesh links over again,
// since a rebuilt tile would otherwise lose them.
class MeshProcess final : public dtTileCacheMeshProcess {
 public:
  void SetLinks(const std::vector<OffMeshLinkSpec>& links) {
    verts_.clear();
    radii_.clear();
    flags_.clear();
    areas_.clear();
    directions_.clear();
    ids_.clear();
    for (size_t i = 0; i < links.size(); ++i) {
      const OffMeshLinkSpec& link = links[i];
      verts_.insert(verts_.end(), {link.start.x, link.start.y, link.start.z, link.end.x, link.end.y, link.end.z});
      radii_.push_back(link.radius);
      areas_.push_back(static_cast<unsigned char>(link.area));
      flags_.push_back(static_cast<unsigned short>(1u << link.area));
      directions_.push_back(link.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
      ids_.push_back(static_cast<unsigned int>(i));
    }
  }

  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      const int area = polyAreas[i] - 1;  // Recast area a + 1 is our area a
      polyAreas[i] = static_cast<unsigned char>(area);
      polyFlags[i] = static_cast<unsigned short>(1u << area);
    }
    params->offMeshConVerts = verts_.data();
    params->offMeshConRad = radii_.data();
    params->offMeshConFlags = flags_.data();
    params->offMeshConAreas = areas_.data();
    params->offMeshConDir = directions_.data();
    params->offMeshConUserID = ids_.data();
    params->offMeshConCount = static_cast<int>(radii_.size());
  }

 private:
  std::vector<float> verts_;
  std::vector<float> radii_;
  std::vector<unsigned short> flags_;
  std::vector<unsigned char> areas_;
  std::vector<unsigned char> directions_;
  std::vector<unsigned int> ids_;
};

}  // namespace engine::nav_detail
