// Places the batches' vertices: pixels (y up) of a target of size u_size to clip space.
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_st;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_shape;
uniform vec2 u_size;
out vec2 v_st;
out vec2 v_uv;
out vec4 v_color;
flat out vec4 v_shape;
void main() {
    v_st = a_st;
    v_uv = a_uv;
    v_color = a_color;
    v_shape = a_shape;
    gl_Position = vec4(a_pos / u_size * 2.0 - 1.0, 0.0, 1.0);
}
