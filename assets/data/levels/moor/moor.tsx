<?xml version="1.0"?>
<tileset version="1.8" tiledversion="1.8.2" name="moor" tilewidth="32" tileheight="32" tilecount="8" columns="0">
 <grid orientation="orthogonal" width="1" height="1" />
 <tile id="0">
  <image width="32" height="32" source="../../../textures/world/tiles/grass.png" />
 </tile>
 <tile id="1">
  <image width="32" height="32" source="../../../textures/world/tiles/heather.png" />
 </tile>
 <tile id="2">
  <image width="32" height="32" source="../../../textures/world/tiles/mud.png" />
 </tile>
 <tile id="3">
  <image width="32" height="32" source="../../../textures/world/tiles/stone_path.png" />
 </tile>
 <tile id="4">
  <properties>
   <property name="collidable" type="bool" value="true" />
  </properties>
  <image width="32" height="32" source="../../../textures/world/tiles/wall.png" />
 </tile>
 <tile id="5">
  <properties>
   <property name="collidable" type="bool" value="true" />
  </properties>
  <image width="32" height="32" source="../../../textures/world/tiles/water.png" />
 </tile>
 <tile id="6">
  <properties>
   <property name="collidable" type="bool" value="true" />
  </properties>
  <image width="32" height="32" source="../../../textures/world/tiles/ruin_block.png" />
 </tile>
 <tile id="7">
  <image width="32" height="32" source="../../../textures/world/tiles/ruin_floor.png" />
 </tile>
</tileset>
