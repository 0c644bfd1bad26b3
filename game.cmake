# The game: shell, state, levels, flow and services make one library, because they
# call each other (the game context fills its level factory with every level, levels open
# the run screens, the cloud save reads the game context that asks it to synchronise).
add_library(bolo_game STATIC)
target_include_directories(bolo_game PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(bolo_game PUBLIC bolo_foundation bolo_engine)
bolo_warnings(bolo_game)
