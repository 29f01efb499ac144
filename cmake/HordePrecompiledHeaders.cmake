# Precompiled headers: the standard and third-party headers that most sources include are parsed once
# a target instead of once a source. ccache caches nothing built against a precompiled header unless
# it is told to be sloppy about them, so with a compiler launcher (ccache) they are off by default; a
# clean build without one (CI) is where they pay.
if(CMAKE_CXX_COMPILER_LAUNCHER)
    set(horde_pch_default OFF)
else()
    set(horde_pch_default ON)
endif()
option(HORDE_PCH "Precompile the heavy standard and third-party headers of each target" ${horde_pch_default})

# What the libraries share. The JSON header is in about half of their sources, the vector maths in most.
set(HORDE_PCH_LIBRARY_HEADERS
    <algorithm> <cstdint> <filesystem> <functional> <memory> <optional> <string> <string_view> <vector>
    <fmt/format.h> <glm/geometric.hpp> <glm/gtc/quaternion.hpp> <glm/vec3.hpp> <nlohmann/json.hpp>)

# TARGET gets a precompiled header of the library set and HEADERS.
function(horde_precompile_headers target)
    if(HORDE_PCH)
        target_precompile_headers(${target} PRIVATE ${HORDE_PCH_LIBRARY_HEADERS} ${ARGN})
    endif()
endfunction()
