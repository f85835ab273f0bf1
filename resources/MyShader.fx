// MyShader.fx: the effect of Kinovo's scene view.
//
// Conventions of the values the view sets:
// - Matrices are row-major for row vectors: a point p goes to p * M, written "p * M" here.
// - The projection maps depth to [0, w]; ToGLClip moves it to OpenGL's [-w, w].
// - The world unit is the metre, y is up and the floor is the plane y = 0. Front faces are clockwise
//   on screen; "cull = back" keeps the outside of closed meshes.
// - g_vLightPosL is the light position times the inverse world matrix; g_vEyePos is the eye point,
//   with w = 0, times the same inverse. Multiplying either by g_mWorld gives back the world value
//   exactly (w = 0 keeps the eye point free of the translation both ways), so the lit passes shade
//   in the world, where the stretched bone spheres have their true shape.
// - g_vLightPosG is the light position in the world, used by the shadow passes.
//
// Vertex inputs by name: in_Position, in_BlendWeights, in_BlendIndices (palette slots as floats),
// in_Normal, in_TexCoord, in_Color.

// Parameters.
float4x4 g_mWorld;
float4x4 g_mWorldI;
float4x4 g_mWorldViewProj;
float4x4 g_mWorldViewIT;
float4x4 g_mViewProj;
float4   g_vEyePos;
float4   g_vLightPosL;
float4   g_vLightPosG = { 0, 200, 50, 1 };
float4   g_vAmbiColor = { 0.8, 0.8, 0.8, 1 };
float4   g_vDiffColor = { 0.8, 0.8, 0.8, 1 };
float4x4 g_mMatrixPallet[50];

glsl common {
    // Our projections give depth in [0, w]; OpenGL clips depth to [-w, w].
    vec4 ToGLClip(vec4 clip) {
        return vec4(clip.xy, 2.0 * clip.z - clip.w, clip.w);
    }

    // The point where the ray from the light through the world point p meets the floor y = 0, in
    // homogeneous form: (P.L) p - (P.p) L with the plane P = (0, 1, 0, 0). It holds for a point
    // light (w = 1) and a directional one (w = 0) alike; its y is always 0.
    vec4 FlattenOntoFloor(vec4 p, vec4 light) {
        return light.y * p - p.y * light;
    }

    // Position p (w = 1) and normal n of a skin vertex, blended from two palette matrices in the
    // body's frame. The other two weights are zero.
    void SkinVertex(vec3 position, vec3 normal, vec4 weights, vec4 slots, out vec4 p, out vec3 n) {
        int i0 = clamp(int(slots.x + 0.5), 0, 49);
        int i1 = clamp(int(slots.y + 0.5), 0, 49);
        vec4 rest = vec4(position, 1.0);
        p = weights.x * (rest * g_mMatrixPallet[i0]) + weights.y * (rest * g_mMatrixPallet[i1]);
        vec4 direction = vec4(normal, 0.0);
        n = (weights.x * (direction * g_mMatrixPallet[i0]) +
             weights.y * (direction * g_mMatrixPallet[i1])).xyz;
    }

    // Blinn-Phong in the world: ambient and diffuse in the object's colours, a white highlight.
    vec3 Shade(vec3 normal, vec3 toLight, vec3 toEye) {
        vec3 n = normalize(normal);
        vec3 l = normalize(toLight);
        vec3 e = normalize(toEye);
        float diffuse = max(dot(n, l), 0.0);
        float specular = 0.0;
        if (diffuse > 0.0) {
            specular = pow(max(dot(n, normalize(l + e)), 0.0), 48.0);
        }
        return 0.3 * g_vAmbiColor.rgb + 0.7 * diffuse * g_vDiffColor.rgb + vec3(0.7 * specular);
    }
}

// Markers and bones, lit per pixel.
technique PhongShader {
    pass P0 {
        state { depth_test = on; depth_write = on; blend = off; stencil = off; cull = back; }
        vertex {
            in vec3 in_Position;
            in vec3 in_Normal;
            out vec3 v_Normal;
            out vec3 v_ToLight;
            out vec3 v_ToEye;
            void main() {
                vec4 p = vec4(in_Position, 1.0);
                vec3 world = (p * g_mWorld).xyz;
                // A normal goes with the inverse transpose: n * transpose(W^-1) = W^-1 * n.
                v_Normal = (g_mWorldI * vec4(in_Normal, 0.0)).xyz;
                v_ToLight = (g_vLightPosL * g_mWorld).xyz - world;
                v_ToEye = (g_vEyePos * g_mWorld).xyz - world;
                gl_Position = ToGLClip(p * g_mWorldViewProj);
            }
        }
        fragment {
            in vec3 v_Normal;
            in vec3 v_ToLight;
            in vec3 v_ToEye;
            out vec4 o_Color;
            void main() {
                o_Color = vec4(Shade(v_Normal, v_ToLight, v_ToEye), g_vDiffColor.a);
            }
        }
    }
}

// The shadow of a bone on the floor: flattened away from the light, dark and translucent. The
// stencil lets each pixel be darkened once per frame, however many bones overlap there.
technique PlaneShadowShader {
    pass P0 {
        state { depth_test = on; depth_write = off; blend = alpha; stencil = once; cull = none; }
        vertex {
            in vec3 in_Position;
            void main() {
                vec4 world = vec4(in_Position, 1.0) * g_mWorld;
                gl_Position = ToGLClip(FlattenOntoFloor(world, g_vLightPosG) * g_mViewProj);
            }
        }
        fragment {
            out vec4 o_Color;
            void main() {
                o_Color = vec4(0.0, 0.0, 0.0, 0.45);
            }
        }
    }
}

// The skinned body: each vertex blended from two palette matrices in the body's frame, then placed
// by the world matrix, lit as PhongShader.
technique BodyShader {
    pass P0 {
        state { depth_test = on; depth_write = on; blend = off; stencil = off; cull = back; }
        vertex {
            in vec3 in_Position;
            in vec4 in_BlendWeights;
            in vec4 in_BlendIndices;
            in vec3 in_Normal;
            out vec3 v_Normal;
            out vec3 v_ToLight;
            out vec3 v_ToEye;
            void main() {
                vec4 p;
                vec3 n;
                SkinVertex(in_Position, in_Normal, in_BlendWeights, in_BlendIndices, p, n);
                vec3 world = (p * g_mWorld).xyz;
                v_Normal = (g_mWorldI * vec4(n, 0.0)).xyz;
                v_ToLight = (g_vLightPosL * g_mWorld).xyz - world;
                v_ToEye = (g_vEyePos * g_mWorld).xyz - world;
                gl_Position = ToGLClip(p * g_mWorldViewProj);
            }
        }
        fragment {
            in vec3 v_Normal;
            in vec3 v_ToLight;
            in vec3 v_ToEye;
            out vec4 o_Color;
            void main() {
                o_Color = vec4(Shade(v_Normal, v_ToLight, v_ToEye), g_vDiffColor.a);
            }
        }
    }
}

// The shadow of the skinned body, as PlaneShadowShader after the same skinning.
technique BodyShadowShader {
    pass P0 {
        state { depth_test = on; depth_write = off; blend = alpha; stencil = once; cull = none; }
        vertex {
            in vec3 in_Position;
            in vec4 in_BlendWeights;
            in vec4 in_BlendIndices;
            in vec3 in_Normal;
            void main() {
                vec4 p;
                vec3 n;
                SkinVertex(in_Position, in_Normal, in_BlendWeights, in_BlendIndices, p, n);
                vec4 world = p * g_mWorld;
                gl_Position = ToGLClip(FlattenOntoFloor(world, g_vLightPosG) * g_mViewProj);
            }
        }
        fragment {
            out vec4 o_Color;
            void main() {
                o_Color = vec4(0.0, 0.0, 0.0, 0.45);
            }
        }
    }
}
