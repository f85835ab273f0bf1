float4x4 g_mWorld;
float4   g_vEyePos;
float4x4 g_mWorld;
technique T {
    pass P0 {
        vertex { void main() { gl_Position = vec4(0.0); } }
        fragment { out vec4 o; void main() { o = vec4(1.0); } }
    }
}
