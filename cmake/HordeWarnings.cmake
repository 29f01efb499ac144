# Every Horde target gets the same warning set; CI builds with HORDE_WERROR=ON.
function(horde_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
        -Wimplicit-fallthrough)
    if(HORDE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# A layer library made of every source file below its folder. A layer that has no sources yet is an
# interface library, so the layers above can already link against it.
function(horde_layer_library target)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        horde_warnings(${target})
        set(HORDE_LAYER_SCOPE PUBLIC PARENT_SCOPE)
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        set(HORDE_LAYER_SCOPE INTERFACE PARENT_SCOPE)
    endif()
endfunction()
