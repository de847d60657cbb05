/*
 * Records a frame's drawing as commands, then plays back just the parts that a set of rects needs.
 * Each recording call stores its parameters in the list for its kind and pushes a command that
 * copies the current state. Footprints then attach to the newest command, so they have to be added
 * before the next one is recorded. The footprint keys, which mix in state and call, feed the
 * damage grid and the key of the whole list. Playback walks the commands once for each rect, clips
 * window commands to it and goes through a setter that drops redundant GL calls.
 */
#include "platform/desktop/display_list.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

namespace bg {

namespace {

// The fields are copied into an int array because the bools at the end of DrawState leave padding
// bytes, whose values are undefined and would make equal states hash differently. A new field of
// DrawState has to be added here too, or a change of it would not change any key.
std::uint64_t keyOf(const DrawState& s) {
  const int fields[] = {int(s.framebuffer), s.viewport.x0, s.viewport.y0, s.viewport.x1, s.viewport.y1,
                        s.scissor.x0,       s.scissor.y0,  s.scissor.x1,  s.scissor.y1,  s.blend,
                        s.cull,             s.clockwise,   s.depthTest,   s.depthWrite,  s.clipPlanes};
  return hashBytes(fields, sizeof fields);
}

void enable(GLenum cap, bool on) {
  if (on) glEnable(cap);
  else glDisable(cap);
}

// Sets a command's state, skipping what the last command already set (the
// first sets all of it).
class StateSetter {
 public:
  // Every comparison is against what this setter last sent, so GL calls made around it must be
  // undone or recorded in last_, as depthWrite() does. Until known_ is set nothing is assumed
  // about the context.
  void set(const DrawState& s, const PixelBox& scissor, bool scissored) {
    if (!known_ || s.framebuffer != last_.framebuffer) glBindFramebuffer(GL_FRAMEBUFFER, s.framebuffer);
    if (!known_ || !(s.viewport == last_.viewport))
      glViewport(s.viewport.x0, s.viewport.y0, s.viewport.x1 - s.viewport.x0, s.viewport.y1 - s.viewport.y0);
    if (!known_ || scissored != scissored_) enable(GL_SCISSOR_TEST, scissored);
    if (scissored && (!known_ || !(scissor == scissor_)))
      glScissor(scissor.x0, scissor.y0, scissor.x1 - scissor.x0, scissor.y1 - scissor.y0);
    if (!known_ || s.blend != last_.blend) enable(GL_BLEND, s.blend);
    if (!known_ || s.cull != last_.cull) enable(GL_CULL_FACE, s.cull);
    if (!known_ || s.clockwise != last_.clockwise) glFrontFace(s.clockwise ? GL_CW : GL_CCW);
    if (!known_ || s.depthTest != last_.depthTest) enable(GL_DEPTH_TEST, s.depthTest);
    if (!known_ || s.depthWrite != last_.depthWrite) glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    // One flag drives both clip distances, so they are switched as a pair.
    if (!known_ || s.clipPlanes != last_.clipPlanes) {
      enable(GL_CLIP_DISTANCE0, s.clipPlanes);
      enable(GL_CLIP_DISTANCE1, s.clipPlanes);
    }
    // No command varies these, so once is enough. Alpha has its own factors so that coverage adds
    // up: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give
    // 0.5.
    if (!known_) {
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthFunc(GL_LEQUAL);
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    last_ = s;
    scissor_ = scissor;
    scissored_ = scissored;
    known_ = true;
  }
  void program(unsigned id) {
    if (id != program_) glUseProgram(id);
    program_ = id;
  }
  void vertexArray(unsigned id) {
    if (id != vao_) glBindVertexArray(id);
    vao_ = id;
  }
  // Depth clears write depth whatever the command's mask.
  void depthWrite() {
    // Recorded in last_ so that the next set() sees the real mask and turns it off again if its
    // command wants that.
    glDepthMask(GL_TRUE);
    last_.depthWrite = true;
  }

 private:
  bool known_ = false, scissored_ = false;
  DrawState last_;
  PixelBox scissor_;
  // No real object has the id ~0u, so the first program and vertex array are always bound.
  unsigned program_ = ~0u, vao_ = ~0u;
};

}  // namespace

// Clearing a vector keeps its capacity, so later frames record without allocating again until they
// outgrow earlier ones.
void DisplayList::reset() {
  commands_.clear();
  footprints_.clear();
  clears_.clear();
  shapes_.clear();
  meshes_.clear();
  blits_.clear();
  offscreen_ = false;
}

// The command starts with an empty footprint range at the end of footprints_; footprint() moves
// its end as boxes arrive. The state is copied, so the caller may change it freely for the next
// command.
void DisplayList::add(Kind kind, std::uint32_t index, std::uint64_t key) {
  const auto first = std::uint32_t(footprints_.size());
  commands_.push_back({kind, index, state, foldKey(keyOf(state), key), first, first, {}});
  offscreen_ = offscreen_ || state.framebuffer != 0;
}

// The footprint is added here, over the whole scissor, so the caller adds none. As an example of
// the rounding, 0.25 * 255 = 63.75 becomes 64, and the stored channel is 64 / 255.
void DisplayList::clear(glm::vec4 color, bool colorBuffer, bool depthBuffer) {
  if (!colorBuffer && !depthBuffer) return;
  // On a step of 8 bits: software GL rounds a clear of the whole window and
  // truncates a scissored one, so a colour between steps would come out a
  // shade apart in a rect drawn again.
  color = glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f) / 255.0f;
  clears_.push_back({color, colorBuffer, depthBuffer});
  const float values[] = {color.x, color.y, color.z, color.w, float(colorBuffer), float(depthBuffer)};
  add(Kind::Clear, std::uint32_t(clears_.size() - 1), hashBytes(values, sizeof values));
  footprint(state.scissor, 0);
}

// The texture and the run of vertices are not mixed in here, so the caller's key has to change
// when either changes the picture.
void DisplayList::shapes(const ShapeCall& call, std::uint64_t key) {
  shapes_.push_back(call);
  add(Kind::Shapes, std::uint32_t(shapes_.size() - 1),
      foldKey(key, hashBytes(glm::value_ptr(call.viewProj), sizeof call.viewProj) ^ call.program));
}

// All uniforms are hashed as raw bytes, which works because MeshUniforms holds nothing but floats.
// The vertex array and index count are left to the caller's key.
void DisplayList::mesh(const MeshCall& call, std::uint64_t key) {
  meshes_.push_back(call);
  add(Kind::Mesh, std::uint32_t(meshes_.size() - 1),
      foldKey(foldKey(key, call.program), hashBytes(&call.u, sizeof call.u)));
}

void DisplayList::blit(const BlitCall& call) {
  blits_.push_back(call);
  const int fields[] = {int(call.from),     int(call.to),       call.source.x0, call.source.y0, call.source.x1,
                        call.source.y1,     call.target.x0,     call.target.y0, call.target.x1, call.target.y1};
  add(Kind::Blit, std::uint32_t(blits_.size() - 1), hashBytes(fields, sizeof fields));
  offscreen_ = offscreen_ || call.from != 0 || call.to != 0;
  // Footprints are in window pixels, so a copy into another framebuffer gets none.
  if (call.to == 0) footprint(call.target, 0);
}

void DisplayList::footprint(const PixelBox& box, std::uint64_t key) { footprint(box, key, 0, 0); }

// Needs a command to have been recorded. The box is clipped to that command's scissor, and one
// that falls wholly outside leaves no trace. Folding in the command's key makes the same mesh in
// the same box count as changed when its state or uniforms differ.
void DisplayList::footprint(const PixelBox& box, std::uint64_t key, std::uint32_t first, std::uint32_t count) {
  Command& c = commands_.back();
  const PixelBox b = intersection(box, c.state.scissor);
  if (b.empty()) return;
  footprints_.push_back({b, foldKey(c.key, key), first, count});
  c.end = std::uint32_t(footprints_.size());
  c.bounds = unionOf(c.bounds, b);
}

void DisplayList::addTo(DamageGrid& grid) const {
  for (const Footprint& f : footprints_) grid.add(f.box, f.key);
}

std::uint64_t DisplayList::key() const {
  std::uint64_t k = 0;
  for (const Footprint& f : footprints_) k = foldKey(foldKey(k, hashBytes(&f.box, sizeof f.box)), f.key);
  return k;
}

// The bounds only reject quickly: footprints at x 0..10 and 90..100 have bounds 0..100, which a
// rect at 40..50 meets although neither box does.
bool DisplayList::meets(const Command& c, const PixelBox& rect) const {
  if (!c.bounds.meets(rect)) return false;
  for (std::uint32_t i = c.first; i < c.end; ++i)
    if (footprints_[i].box.meets(rect)) return true;
  return false;
}

// A command that meets two rects is played, and counted, once for each. The setter starts out
// knowing nothing on every call, so state left by other drawing between frames does no harm.
int DisplayList::play(const std::vector<PixelBox>& rects, unsigned framebuffer) const {
  StateSetter set;
  int played = 0;
  std::vector<GLsizei> counts;  // of a batch's runs drawn into a rect
  std::vector<const void*> offsets;
  for (const PixelBox& rect : rects) {
    // The rect's pixels must not depend on the last frame's: cleared first,
    // unless the first thing to draw there is a clear that covers it.
    const Command* first = nullptr;
    for (const Command& c : commands_)
      if (c.state.framebuffer == framebuffer && meets(c, rect)) {
        first = &c;
        break;
      }
    // A clear of depth alone does not count, since the old colours would show through, nor does
    // one whose scissor covers only part of the rect.
    if (!first || first->kind != Kind::Clear || !clears_[first->index].colorBuffer ||
        !first->state.scissor.contains(rect)) {
      DrawState window;
      window.framebuffer = framebuffer;
      window.viewport = rect;
      set.set(window, rect, true);
      glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    for (const Command& c : commands_) {
      // Other framebuffers' pictures are drawn whole (their frames are damaged whole).
      const bool window = c.state.framebuffer == framebuffer;
      if (window && !meets(c, rect)) continue;
      // Narrowing the scissor is what confines a window command to the rect; its viewport stays
      // whole, so the geometry lands on the same pixels as in a full redraw.
      const PixelBox scissor = window ? intersection(c.state.scissor, rect) : c.state.scissor;
      if (scissor.empty()) continue;
      ++played;
      switch (c.kind) {
        case Kind::Clear: {
          const ClearCall& k = clears_[c.index];
          set.set(c.state, scissor, true);
          // Has to follow set(), which applies the command's own mask: glClear leaves depth
          // untouched while depth writing is off.
          if (k.depthBuffer) set.depthWrite();
          glClearColor(k.color.x, k.color.y, k.color.z, k.color.w);
          glClear((k.colorBuffer ? GL_COLOR_BUFFER_BIT : 0) | (k.depthBuffer ? GL_DEPTH_BUFFER_BIT : 0));
          break;
        }
        case Kind::Shapes: {
          const ShapeCall& k = shapes_[c.index];
          set.set(c.state, scissor, true);
          set.program(k.program);
          glUniformMatrix4fv(k.uViewProj, 1, GL_FALSE, glm::value_ptr(k.viewProj));
          glUniform1i(k.uAtlas, 0);
          glActiveTexture(GL_TEXTURE0);
          glBindTexture(GL_TEXTURE_2D, k.texture);
          set.vertexArray(k.vao);
          glDrawArrays(GL_TRIANGLES, k.first, k.count);
          break;
        }
        case Kind::Mesh: {
          const MeshCall& k = meshes_[c.index];
          const MeshUniforms& u = k.u;
          set.set(c.state, scissor, true);
          set.program(k.program);
          glUniformMatrix4fv(k.uMvp, 1, GL_FALSE, glm::value_ptr(u.mvp));
          glUniformMatrix4fv(k.uModel, 1, GL_FALSE, glm::value_ptr(u.model));
          glUniformMatrix3fv(k.uNormal, 1, GL_FALSE, glm::value_ptr(u.normal));
          // Constant attribute values are context state, not part of the vertex array, so each
          // draw sends them again. Where a batch's vertex array supplies these attributes itself,
          // the constants are ignored.
          glVertexAttrib4fv(kMeshColor, glm::value_ptr(u.color));
          glVertexAttrib1f(kMeshGloss, u.gloss);
          glVertexAttrib4fv(kMeshClip0, glm::value_ptr(u.clip[0]));
          glVertexAttrib4fv(kMeshClip1, glm::value_ptr(u.clip[1]));
          glUniform3fv(k.uToLight, 1, glm::value_ptr(u.toLight));
          glUniform3fv(k.uLightColor, 1, glm::value_ptr(u.lightColor));
          glUniform3fv(k.uAmbient, 1, glm::value_ptr(u.ambient));
          glUniform3fv(k.uEye, 1, glm::value_ptr(u.eye));
          set.vertexArray(k.vao);
          // A plain mesh has a zero count in its footprint and draws all its indices. The test for
          // no footprints matters only for other framebuffers, as a window command without any
          // never meets a rect.
          if (c.first == c.end || footprints_[c.first].count == 0) {
            glDrawElements(GL_TRIANGLES, k.count, GL_UNSIGNED_INT, nullptr);
            break;
          }
          // A batch: the runs of its meshes that meet the rect, in one call.
          counts.clear();
          offsets.clear();
          for (std::uint32_t i = c.first; i < c.end; ++i) {
            const Footprint& f = footprints_[i];
            if (window && !f.box.meets(rect)) continue;
            // GL takes a byte offset into the bound index buffer, passed as a pointer.
            const std::size_t at = std::size_t(f.first) * sizeof(std::uint32_t);
            // Runs that touch are merged. A run from index 6 with 12 indices starts at byte 24 and
            // ends at 24 + 48 = 72; a next run from index 18 also starts at 72, so it only
            // lengthens the first.
            if (!counts.empty() && reinterpret_cast<std::size_t>(offsets.back()) +
                                           std::size_t(counts.back()) * sizeof(std::uint32_t) == at)
              counts.back() += GLsizei(f.count);
            else {
              counts.push_back(GLsizei(f.count));
              offsets.push_back(reinterpret_cast<const void*>(at));
            }
          }
          glMultiDrawElements(GL_TRIANGLES, counts.data(), GL_UNSIGNED_INT, offsets.data(), GLsizei(counts.size()));
          break;
        }
        case Kind::Blit: {
          const BlitCall& k = blits_[c.index];
          // Blits obey the scissor test, so it is switched off for a copy into another
          // framebuffer, which must arrive whole.
          set.set(c.state, scissor, k.to == 0);
          // These two bindings bypass the setter, which still believes the command's framebuffer
          // is bound; binding that again after the copy keeps its record true.
          glBindFramebuffer(GL_READ_FRAMEBUFFER, k.from);
          glBindFramebuffer(GL_DRAW_FRAMEBUFFER, k.to);
          glBlitFramebuffer(k.source.x0, k.source.y0, k.source.x1, k.source.y1, k.target.x0, k.target.y0, k.target.x1,
                            k.target.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
          // The next command binds its own.
          glBindFramebuffer(GL_FRAMEBUFFER, c.state.framebuffer);
          break;
        }
      }
    }
  }
  // Leave the window bound and plain state for what draws after (the GUI, captures).
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Blending, culling, winding and the current program stay as the last command left them, so
  // whatever draws next must set those itself.
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CLIP_DISTANCE0);
  glDisable(GL_CLIP_DISTANCE1);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  return played;
}

}  // namespace bg
