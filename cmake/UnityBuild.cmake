# Batch builds (CMAKE_UNITY_BUILD, which tools/test turns on) compile several sources as one
# translation unit. These sources keep to themselves: a file-local name of theirs clashes with a
# neighbour's, or a local type of theirs trips the linkage warning once the file is included.
# A new clash shows as a redefinition error in the batch build only; add the file here.
set(GW_UNITY_SEPARATE_SOURCES
    app/SceneCheck.cpp
    engine/platform/desktop/SceneRenderer.cpp
    engine/platform/desktop/UiBatch.cpp
    engine/store/StoreRecovery.cpp
    game/match/TDMManager.cpp
    game/menus/MainMenuManager.cpp
    packages/fps/WeaponInventory.cpp)

# Marks the sources above for the targets defined in each of the given directories (relative to
# the current source directory).
function(gw_keep_out_of_unity_batches)
  get_filename_component(root "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/.." ABSOLUTE)
  set(directories "")
  foreach(directory IN LISTS ARGN)
    list(APPEND directories "${CMAKE_CURRENT_SOURCE_DIR}/${directory}")
  endforeach()
  foreach(source IN LISTS GW_UNITY_SEPARATE_SOURCES)
    set_property(SOURCE "${root}/${source}" DIRECTORY ${directories}
                 PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
