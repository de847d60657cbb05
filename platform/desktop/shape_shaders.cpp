/*
 * Supplies the GLSL text for drawing quads: one vertex shader shared by all kinds, and a fragment
 * shader chosen by the kind number. Nothing is compiled here, so the caller has to compile and
 * link the two and set the uniforms. In the general fragment text, a shape kind turns the position
 * within the quad into a distance and the distance into alpha, while glyph kinds get their alpha
 * from the atlas field. The flat and picture kinds bypass that text with small shaders of their
 * own. The stages are tied together by variable names, so an output renamed in one must be renamed
 * in the others.
 */
#include "platform/desktop/shape_shaders.h"

namespace bg {

// The location numbers are a contract with whatever fills the vertex buffer: reordering them here
// without changing the attribute setup feeds wrong data to the shapes. vParams and vArc are flat,
// so a triangle takes them from a single vertex, and all corners of a quad must carry the same
// values. vLocal is interpolated, and the fragment side expects it to run from -vHalf to +vHalf
// with zero at the centre. A fragment shader may leave some of these outputs unread, which lets
// the small ones link with this source too.
const char* const kShapeVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aParams;
layout(location = 6) in vec4 aArc;
uniform mat4 uViewProj;
out vec2 vLocal; out vec2 vHalf; out vec2 vUv; out vec4 vColor; flat out vec4 vParams; flat out vec4 vArc;
void main() {
  gl_Position = uViewProj * vec4(aPos, 1.0);
  vLocal = aLocal; vHalf = aHalf; vUv = aUv; vColor = aColor; vParams = aParams; vArc = aArc;
}
)";

namespace {

// Every shape is a signed distance (negative inside) in the quad's units; the
// edge is smoothed over one screen pixel. KIND is defined in front.
const char* const kFragment = R"(in vec2 vLocal; in vec2 vHalf; in vec2 vUv; in vec4 vColor; flat in vec4 vParams; flat in vec4 vArc;
uniform sampler2D uAtlas;
out vec4 oColor;
const float PI = 3.14159265;
float box(vec2 p, vec2 b, float r) { vec2 q = abs(p) - b + r; return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r; }
float seg(vec2 p, vec2 a, vec2 b) { vec2 pa = p - a, ba = b - a; float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0); return length(pa - ba * h); }
float tri(vec2 p, vec2 a, vec2 b, vec2 c) {
  vec2 e0 = b - a, e1 = c - b, e2 = a - c, v0 = p - a, v1 = p - b, v2 = p - c;
  vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
  vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
  vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
  float s = sign(e0.x * e2.y - e0.y * e2.x);
  vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)), vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
               vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -sqrt(d.x) * sign(d.y);
}
float star(vec2 p, float r, float rf) {
  const vec2 k1 = vec2(0.809016994375, -0.587785252292);
  const vec2 k2 = vec2(-k1.x, k1.y);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0, 1);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float heart(vec2 p) {
  p.x = abs(p.x);
  if (p.y + p.x > 1.0) return sqrt(dot(p - vec2(0.25, 0.75), p - vec2(0.25, 0.75))) - sqrt(2.0) / 4.0;
  return sqrt(min(dot(p - vec2(0.0, 1.0), p - vec2(0.0, 1.0)), dot(p - 0.5 * max(p.x + p.y, 0.0), p - 0.5 * max(p.x + p.y, 0.0)))) * sign(p.x - p.y);
}
float ring(vec2 q, float t) { return abs(length(q) - (1.0 - t * 0.5)) - t * 0.5; }
float speaker(vec2 q) {
  float body = box(q - vec2(-0.45, 0.0), vec2(0.2, 0.25), 0.05);
  float cone = tri(q, vec2(-0.4, 0.0), vec2(0.15, 0.6), vec2(0.15, -0.6));
  return min(body, cone);
}
float icon(int kind, vec2 q) {
  if (kind == 6) return star(q + vec2(0.0, 0.08), 0.95, 0.45);
  if (kind == 7) return tri(q, vec2(-0.6, 0.75), vec2(0.8, 0.0), vec2(-0.6, -0.75)) - 0.05;
  if (kind == 8) return (abs(q.x) * 1.3 + abs(q.y) - 0.95) * 0.6;
  if (kind == 9) return heart(q * 0.65 + vec2(0.0, 0.55)) / 0.65;
  if (kind == 10) return min(seg(q, vec2(-0.65), vec2(0.65)), seg(q, vec2(-0.65, 0.65), vec2(0.65, -0.65))) - 0.16;
  if (kind == 11) return min(seg(q, vec2(-0.65, 0.0), vec2(-0.2, -0.5)), seg(q, vec2(-0.2, -0.5), vec2(0.7, 0.55))) - 0.15;
  if (kind == 12) {
    float waves = max(abs(length(q - vec2(0.05, 0.0)) - 0.5) - 0.07, -q.x + 0.3);
    waves = min(waves, max(abs(length(q - vec2(0.05, 0.0)) - 0.8) - 0.07, -q.x + 0.45));
    return min(speaker(q - vec2(-0.15, 0.0)), max(waves, abs(q.y) - 0.6));
  }
  if (kind == 13) return min(speaker(q - vec2(-0.2, 0.0)), min(seg(q, vec2(0.35, -0.3), vec2(0.85, 0.3)), seg(q, vec2(0.35, 0.3), vec2(0.85, -0.3))) - 0.09);
  if (kind == 14) return min(min(seg(q, vec2(-0.6, 0.0), vec2(0.7, 0.0)), seg(q, vec2(-0.6, 0.0), vec2(-0.1, 0.5))), seg(q, vec2(-0.6, 0.0), vec2(-0.1, -0.5))) - 0.14;
  if (kind == 15) return min(box(q - vec2(-0.35, 0.0), vec2(0.16, 0.7), 0.08), box(q - vec2(0.35, 0.0), vec2(0.16, 0.7), 0.08));
  if (kind == 16) {
    float roof = tri(q, vec2(-0.85, 0.05), vec2(0.0, 0.85), vec2(0.85, 0.05));
    float house = box(q - vec2(0.0, -0.4), vec2(0.55, 0.45), 0.04);
    float door = box(q - vec2(0.0, -0.55), vec2(0.15, 0.3), 0.02);
    return max(min(roof, house), -door);
  }
  if (kind == 17) {
    float body = box(q - vec2(0.0, -0.3), vec2(0.6, 0.45), 0.1);
    float shackle = max(abs(length(q - vec2(0.0, 0.2)) - 0.38) - 0.1, -(q.y - 0.15));
    float hole = length(q - vec2(0.0, -0.3)) - 0.12;
    return max(min(body, shackle), -hole);
  }
  if (kind == 18) return max(length(q) - 0.95, -(abs(length(q) - 0.68) - 0.06));
  if (kind == 19) {
    float nut = length((q - vec2(0.0, -0.15)) * vec2(1.0, 0.85)) - 0.62;
    float cap = box(q - vec2(0.0, 0.45), vec2(0.7, 0.22), 0.2);
    float stem = box(q - vec2(0.0, 0.78), vec2(0.06, 0.15), 0.03);
    return min(min(nut, cap), stem);
  }
  return box(q, vec2(1.0), 0.0);
}
// Glyphs: vParams is the glyph's rect in the atlas (samples stay in it, so a
// quad grown for its shadow never reads a neighbour), vArc.xy the shadow's
// shift in the atlas and vArc.z its opacity.
float field(vec2 uv) { return texture(uAtlas, clamp(uv, vParams.xy, vParams.zw)).r; }
float cover(float s) {
  float w = max(fwidth(s), 1e-4) * 0.75;
  return smoothstep(0.5 - w, 0.5 + w, s);
}
void main() {
  const int kind = KIND;  // a constant: the other kinds' branches fold away
  float alpha;  // the coverage, times the colour's alpha below
  vec3 rgb = vColor.rgb;
  float opacity = vColor.w;
  if (kind == 100) {
    alpha = cover(field(vUv));
  } else if (kind == 103) {
    // The face over its black shadow, as two blended layers would leave it.
    float face = cover(field(vUv)) * vColor.w;
    float shadow = cover(field(vUv - vArc.xy)) * vArc.z * (1.0 - face);
    alpha = face + shadow;
    rgb *= face / max(alpha, 1e-6);
    opacity = 1.0;
  } else if (kind == 101) {
    alpha = 1.0 - smoothstep(0.45, 1.0, length(vLocal / vHalf));
  } else {
    float shown = vParams.w < 1.0 && vLocal.x > -vHalf.x + 2.0 * vHalf.x * vParams.w ? 0.0 : 1.0;  // the fill
    float m = min(vHalf.x, vHalf.y);
    vec2 q = vLocal / m;  // square units: -1..1 on the shorter side
    float d;
    if (kind == 0) d = box(vLocal, vHalf, 0.0);
    else if (kind == 1) d = box(vLocal, vHalf, clamp(vParams.y, 0.0, 1.0) * m);
    else if (kind == 2) d = (length(vLocal / vHalf) - 1.0) * m;
    else if (kind == 3) d = ring(vLocal / vHalf, vParams.z) * m;
    else if (kind == 4) {
      vec2 p = vLocal / vHalf;
      float a = vArc.x, b = vArc.y;
      float mid = (a + b) * 0.5, h = (b - a) * 0.5;
      float c = cos(-mid), s = sin(-mid);
      vec2 r = vec2(c * p.x - s * p.y, s * p.x + c * p.y);
      float phi = abs(atan(r.y, r.x));
      float len = length(p);
      float wedge = phi > h ? len * sin(min(phi - h, PI * 0.5)) : -len * sin(min(h - phi, PI * 0.5));
      d = max(ring(p, vParams.z), wedge) * m;
    } else if (kind == 5) d = box(vLocal, vHalf, m);
    else d = icon(kind, q) * m;
    float w = max(fwidth(d), 1e-6);
    alpha = clamp(0.5 - d / w, 0.0, 1.0) * shown;
  }
  // No discard: a pixel left at alpha 0 blends to nothing, and a shader that
  // never discards lets the depth test drop hidden pixels before shading.
  oColor = vec4(rgb, opacity * alpha);
}
)";

// The colour alone, nothing else read: the simplest shader runs fastest.
const char* const kFlatFragment = R"(#version 330 core
in vec4 vColor;
out vec4 oColor;
void main() { oColor = vColor; }
)";

// A kept picture: its texture holds premultiplied colours (what blending
// layers over a clear of nothing leaves), read back as plain ones for the
// usual blending.
const char* const kPictureFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uAtlas;
out vec4 oColor;
void main() {
  vec4 c = texture(uAtlas, vUv);
  oColor = vec4(c.rgb / max(c.a, 1e-6), c.a);
}
)";

}  // namespace

// Each call builds a new string, and the same kind gives the same text, so a compiled program can
// be kept per kind. A number that no branch knows is not rejected: it ends in the last line of
// icon(), a square on the shorter side. With half sizes 40 by 20, m is 20 and the square covers x
// from -20 to 20.
std::string shapeFragmentSource(int kind) {
  // This must be tested before the general text, which has no branch for 102 and would draw the
  // fallback square. Alpha is the vertex colour's own, with no edge smoothing.
  if (kind == int(QuadKind::Flat)) return kFlatFragment;
  // The general text has no branch for 104 either. Dividing by alpha undoes the premultiplication:
  // a texel (0.2, 0.1, 0, 0.5) becomes (0.4, 0.2, 0, 0.5), and source-alpha blending brings back
  // 0.2 and 0.1. The lower bound of 1e-6 avoids a division by zero on empty texels. The vertex
  // colour is not read, so it cannot tint or fade a picture.
  if (kind == int(QuadKind::Picture)) return kPictureFragment;
  // GLSL wants #version ahead of other code, and KIND must be defined before main() uses it; each
  // directive needs its own line, hence the newlines. For shapes, alpha is 0.5 on the edge, 1 from
  // half a pixel inside and 0 from half a pixel outside. A fill of 0.25 with half width 40 cuts at
  // -40 + 80 * 0.25 = -20. For kind 103, a face of 0.5 over a full shadow of opacity 0.35 gives
  // alpha 0.5 + 0.35 * 0.5 = 0.675; the colour is scaled by 0.5 / 0.675, so blending leaves the
  // face's share at 0.5.
  return "#version 330 core\n#define KIND " + std::to_string(kind) + "\n" + kFragment;
}

}  // namespace bg
