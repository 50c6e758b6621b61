# Puts a link to the window module MODULE into DIR, unless the module already lives there.
get_filename_component(module_dir ${MODULE} DIRECTORY)
get_filename_component(module_name ${MODULE} NAME)
if(NOT module_dir STREQUAL DIR)
  file(CREATE_LINK ${MODULE} ${DIR}/${module_name} SYMBOLIC)
endif()
