# Sources of a folder are globbed so that adding a class needs no edit here.
function(quillon_collect_sources out_var)
    set(result)
    foreach(folder IN LISTS ARGN)
        file(GLOB found CONFIGURE_DEPENDS
            ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
        list(APPEND result ${found})
    endforeach()
    list(SORT result)
    set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# Sanitizer builds with another compiler (scripts/run-tsan.sh) turn this off: their
# compiler's extra warnings are reported, the compiler of record decides.
option(QUILLON_WARNINGS_AS_ERRORS "Treat warnings in the project's own code as errors" ON)

# Warnings are errors in the project's own code only; JUCE's module sources,
# compiled into the same targets, keep JUCE's own settings.
function(quillon_strict_warnings)
    if(MSVC)
        set(flags /W4)
    else()
        set(flags -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
                  -Wno-missing-field-initializers)
    endif()
    if(QUILLON_WARNINGS_AS_ERRORS AND MSVC)
        list(APPEND flags /WX)
    elseif(QUILLON_WARNINGS_AS_ERRORS)
        list(APPEND flags -Werror)
    endif()
    foreach(source IN LISTS ARGN)
        if(source MATCHES "\\.cpp$")
            set_property(SOURCE ${source} APPEND PROPERTY COMPILE_OPTIONS ${flags})
        endif()
    endforeach()
endfunction()

# A target that links a JUCE static library (the plug-in's shared code or the
# hosting library) takes over its include paths and definitions, so the JUCE
# module sources are compiled once, in that library.
function(quillon_use_juce_of target library)
    target_link_libraries(${target} PRIVATE ${library})
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:${library},COMPILE_OPTIONS>)
endfunction()
