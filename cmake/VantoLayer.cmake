# Every folder names its files in its CMakeLists.txt. Editing that list is what
# makes the build look again, automoc included, so a new header with Q_OBJECT
# is moc'ed on the next build with no other step.

# Stops the configure step when a file sits in the folder but in no list: the
# build would skip it without a word. A folder's main.cpp belongs to its
# executable; the patterns name the folder's own files.
function(vanto_require_listed listed)
  file(GLOB present LIST_DIRECTORIES false RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${ARGN})
  if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/qml)
    file(GLOB_RECURSE qml_present RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} qml/*)
    list(APPEND present ${qml_present})
  endif()
  list(REMOVE_ITEM present main.cpp ${listed})
  if(present)
    list(JOIN present " " unlisted)
    message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt does not list: ${unlisted}")
  endif()
endfunction()

# One static library per layer, named vanto_<layer>:
#   vanto_layer(vanto_<layer> [URI <Qml.Uri>] LIBS <targets>... SOURCES <files>...
#               [QML_FILES qml/<View>.qml...] [RESOURCES qml/<asset>...]
#               [QML_DEPENDS <Qml.Uri>...])
# A layer with views is also a QML module; its QML files and assets live in qml/.
# QML_DEPENDS names the modules whose types its own types expose.
function(vanto_layer target)
  cmake_parse_arguments(L "" "URI" "LIBS;SOURCES;QML_FILES;RESOURCES;QML_DEPENDS" ${ARGN})
  vanto_require_listed("${L_SOURCES};${L_QML_FILES};${L_RESOURCES}" *.cpp *.h)
  qt_add_library(${target} STATIC ${L_SOURCES})
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${VANTO_UNITY_BUILD})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${L_LIBS})
  vanto_layer_log(${target})
  if(L_URI)
    string(REPLACE "." "/" uri_path ${L_URI})
    set(cachegen "")
    if(NOT VANTO_QML_CACHEGEN)
      set(cachegen NO_CACHEGEN)
    endif()
    qt_add_qml_module(${target} ${cachegen}
      URI ${L_URI}
      VERSION 1.0
      DEPENDENCIES QtQuick ${L_QML_DEPENDS}
      QML_FILES ${L_QML_FILES}
      RESOURCES ${L_RESOURCES}
      OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/${uri_path})
    set_target_properties(${target} PROPERTIES VANTO_QML_URI ${L_URI})
    set_property(GLOBAL APPEND PROPERTY VANTO_QML_LAYERS ${target})
  endif()
endfunction()

# Each layer logs under a category of its own named after it: vanto_notch as
# vanto.notch, vanto_feature_clipboard as vanto.feature.clipboard. Its sources
# include "LayerLog.h" and write qCWarning(layerLog) ... Debug messages are
# off unless QT_LOGGING_RULES turns them on, e.g. "vanto.platform.*.debug=true".
function(vanto_layer_log target)
  string(REPLACE "_" "." category ${target})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_log)
  file(CONFIGURE OUTPUT ${dir}/LayerLog.h @ONLY CONTENT [[#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(@target@_log)

namespace {
// This layer's logging category, @category@.
inline const QLoggingCategory &layerLog()
{
    return @target@_log();
}
}
]])
  file(CONFIGURE OUTPUT ${dir}/LayerLog.cpp @ONLY CONTENT [[#include "LayerLog.h"

Q_LOGGING_CATEGORY(@target@_log, "@category@", QtInfoMsg)
]])
  target_sources(${target} PRIVATE ${dir}/LayerLog.cpp)
  target_include_directories(${target} PRIVATE ${dir})
  target_link_libraries(${target} PUBLIC Qt6::Core)
  set_target_properties(${target} PROPERTIES VANTO_LOG_DIR ${dir})
endfunction()

# Static QML modules register their types and files only when the executable
# links the module's plugin and imports it with Q_IMPORT_QML_PLUGIN. This
# writes the imports into a source file of the executable's own, so no
# source names them. Pass the layer targets, e.g. vanto_link_qml(vanto vanto_shared).
function(vanto_link_qml target)
  set(imports "#include <QtQml/qqmlextensionplugin.h>\n")
  foreach(layer ${ARGN})
    target_link_libraries(${target} PRIVATE ${layer} ${layer}plugin)
    get_target_property(uri ${layer} VANTO_QML_URI)
    string(REPLACE "." "_" plugin ${uri})
    string(APPEND imports "Q_IMPORT_QML_PLUGIN(${plugin}Plugin)\n")
  endforeach()
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${target}_qml/QmlPluginImports.cpp)
  file(CONFIGURE OUTPUT ${file} CONTENT "${imports}")
  target_sources(${target} PRIVATE ${file})
  set_source_files_properties(${file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Links every layer with views made so far into the executable `target`, so a
# new feature folder needs no line here or there.
function(vanto_link_all_qml target)
  get_property(layers GLOBAL PROPERTY VANTO_QML_LAYERS)
  vanto_link_qml(${target} ${layers})
endfunction()

# Each test folder builds one executable holding all its test classes; linking
# Qt and the QML plugins once per folder instead of once per class is most of
# what keeps the build short as tests are added.
#   vanto_tests(<folder>_tests LIBS <targets>... [ENV <VAR=value>...]
#               [SOURCES <helpers>...] TESTS <Name>Test.cpp...)
# A test file holds the class <Name>Test and ends with VANTO_TEST_MAIN(<Name>Test)
# (or VANTO_TEST_GUILESS_MAIN) where QTest would have QTEST_MAIN. ctest runs
# every class as its own test, named after it, in a process of its own:
#   ctest --preset dev -R <Name>Test
#   build/dev/tests/<folder>/<folder>_tests <Name>Test [QtTest arguments]
function(vanto_tests target)
  cmake_parse_arguments(T "" "" "LIBS;ENV;SOURCES;TESTS" ${ARGN})
  vanto_require_listed("${T_SOURCES};${T_TESTS}" *.cpp *.h)
  qt_add_executable(${target} ${T_TESTS} ${T_SOURCES})
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${VANTO_UNITY_BUILD})
  # Test classes hold fixtures private to their file; batched, only the first
  # file of a batch counts as the main file, and GCC warns about the others.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  target_link_libraries(${target} PRIVATE vanto_test_runner Qt6::Test vanto_fakes ${T_LIBS})
  target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/runner/TestRunner.h)
  foreach(source ${T_TESTS})
    get_filename_component(name ${source} NAME_WE)
    add_test(NAME ${name} COMMAND ${target} ${name})
    vanto_test_environment(${name} ${T_ENV})
  endforeach()
  set_property(GLOBAL PROPERTY VANTO_TEST_ENV_${target} "${T_ENV}")
endfunction()

# Appends to the list `out` the command line that runs the test class `name`
# of the executable `target` in that executable's extra environment, after a
# "--" separator (for checks that run several tests in one go).
function(vanto_test_command out target name)
  get_property(env GLOBAL PROPERTY VANTO_TEST_ENV_${target})
  set(${out} ${${out}} -- env ${env} $<TARGET_FILE:${target}> ${name} PARENT_SCOPE)
endfunction()

# The environment every test runs in, plus the given VAR=value entries. Caches
# (the QML disk cache of the test programs, and whatever the peers keep) go to
# a folder of the build's, never the user's own.
function(vanto_test_environment test)
  set_tests_properties(${test} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;QML_IMPORT_PATH=${CMAKE_BINARY_DIR}/qml;XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache;${ARGN}"
    TIMEOUT 120)
endfunction()
