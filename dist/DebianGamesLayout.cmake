# Run by CPack on the staged package: Debian keeps game programs in /usr/games (policy 11.11),
# the content checker and the map exporter with the game.
# The game still finds its content, as /usr/games/../share/vexmoor is /usr/share/vexmoor.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${staged}/games")
file(RENAME "${staged}/bin/vexmoor" "${staged}/games/vexmoor")
file(RENAME "${staged}/bin/vexmoor-check" "${staged}/games/vexmoor-check")
file(RENAME "${staged}/bin/vexmoor-tiled" "${staged}/games/vexmoor-tiled")
file(REMOVE_RECURSE "${staged}/bin")
