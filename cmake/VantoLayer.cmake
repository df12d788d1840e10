# One static library per layer, named vanto_<layer>. Sources are the folder's
# .cpp/.h files; a layer with views also becomes a QML module whose files live
# in the folder's qml/ subfolder. A main.cpp is left to the folder's executable.
function(vanto_layer target)
  cmake_parse_arguments(L "" "URI" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp *.h)
  list(REMOVE_ITEM sources main.cpp)
  qt_add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${L_LIBS})
  if(L_URI)
    file(GLOB qml CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} qml/*.qml)
    file(GLOB_RECURSE assets CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} qml/*.svg qml/*.png)
    string(REPLACE "." "/" uri_path ${L_URI})
    qt_add_qml_module(${target}
      URI ${L_URI}
      VERSION 1.0
      DEPENDENCIES QtQuick
      QML_FILES ${qml}
      RESOURCES ${assets}
      OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/${uri_path})
    set_target_properties(${target} PROPERTIES VANTO_QML_URI ${L_URI})
    set_property(GLOBAL APPEND PROPERTY VANTO_QML_LAYERS ${target})
  endif()
endfunction()

# Static QML modules register their types and files only when the executable
# links the module's plugin and imports it (Q_IMPORT_QML_PLUGIN(<Uri_With_Underscores>Plugin)
# in one of its sources). Pass the layer targets, e.g. vanto_link_qml(vanto vanto_shared).
function(vanto_link_qml target)
  foreach(layer ${ARGN})
    target_link_libraries(${target} PRIVATE ${layer} ${layer}plugin)
  endforeach()
endfunction()

# Links every layer with views made so far into the executable `target` and
# writes QmlPlugins.h, which imports their plugins; main.cpp includes it once,
# so a new feature folder needs no line here or there.
function(vanto_link_all_qml target)
  get_property(layers GLOBAL PROPERTY VANTO_QML_LAYERS)
  set(imports "#include <QtQml/qqmlextensionplugin.h>\n")
  foreach(layer ${layers})
    get_target_property(uri ${layer} VANTO_QML_URI)
    string(REPLACE "." "_" plugin ${uri})
    string(APPEND imports "Q_IMPORT_QML_PLUGIN(${plugin}Plugin)\n")
  endforeach()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_qml)
  file(CONFIGURE OUTPUT ${dir}/QmlPlugins.h CONTENT "#pragma once\n${imports}")
  target_include_directories(${target} PRIVATE ${dir})
  vanto_link_qml(${target} ${layers})
endfunction()

# One test executable per *Test.cpp file in the calling folder.
function(vanto_tests)
  cmake_parse_arguments(T "" "" "LIBS;ENV" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS *Test.cpp)
  foreach(source ${tests})
    get_filename_component(name ${source} NAME_WE)
    qt_add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE Qt6::Test vanto_fakes ${T_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software;QML_IMPORT_PATH=${CMAKE_BINARY_DIR}/qml;${T_ENV}"
      TIMEOUT 120)
  endforeach()
endfunction()
