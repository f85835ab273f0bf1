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
