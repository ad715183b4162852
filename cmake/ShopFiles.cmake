# The pictures and report files a shop starts with (data/images, data/reports/printer):
# copied beside a program, where it looks for them before the user's data folder has its
# own. They change without a rebuild of the program.
file(GLOB_RECURSE TRELVO_SHOP_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)

function(trelvo_shop_files target)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}-shop-files.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data $<TARGET_FILE_DIR:${target}>
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${TRELVO_SHOP_FILES}
    COMMENT "Shop pictures and report files beside ${target}")
  add_custom_target(${target}_shop_files ALL DEPENDS ${stamp})
  add_dependencies(${target} ${target}_shop_files)
endfunction()
