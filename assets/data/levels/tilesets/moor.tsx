<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="moor" tilewidth="32" tileheight="32" tilecount="17" columns="0">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0">
  <image width="32" height="32" source="../../../textures/world/tiles/grass.png"/>
 </tile>
 <tile id="1">
  <image width="32" height="32" source="../../../textures/world/tiles/heather.png"/>
 </tile>
 <tile id="2">
  <image width="32" height="32" source="../../../textures/world/tiles/mud.png"/>
 </tile>
 <tile id="3">
  <image width="32" height="32" source="../../../textures/world/tiles/stone_path.png"/>
 </tile>
 <tile id="4">
  <properties>
   <property name="collidable" type="bool" value="true"/>
  </properties>
  <image width="32" height="32" source="../../../textures/world/tiles/wall.png"/>
 </tile>
 <tile id="5">
  <properties>
   <property name="collidable" type="bool" value="true"/>
  </properties>
  <image width="32" height="32" source="../../../textures/world/tiles/water.png"/>
 </tile>
 <tile id="6">
  <properties>
   <property name="collidable" type="bool" value="true"/>
  </properties>
  <image width="32" height="32" source="../../../textures/world/tiles/ruin_block.png"/>
 </tile>
 <tile id="7">
  <image width="32" height="32" source="../../../textures/world/tiles/ruin_floor.png"/>
 </tile>
 <tile id="8">
  <image width="32" height="32" source="../../../textures/world/tiles/grass_2.png"/>
 </tile>
 <tile id="9">
  <image width="32" height="32" source="../../../textures/world/tiles/grass_3.png"/>
 </tile>
 <tile id="10">
  <image width="32" height="32" source="../../../textures/world/tiles/grass_4.png"/>
 </tile>
 <tile id="11">
  <image width="32" height="32" source="../../../textures/world/tiles/heather_2.png"/>
 </tile>
 <tile id="12">
  <image width="32" height="32" source="../../../textures/world/tiles/heather_3.png"/>
 </tile>
 <tile id="13">
  <image width="32" height="32" source="../../../textures/world/tiles/mud_2.png"/>
 </tile>
 <tile id="14">
  <image width="32" height="32" source="../../../textures/world/tiles/stones.png"/>
 </tile>
 <tile id="15">
  <image width="32" height="32" source="../../../textures/world/tiles/cairn.png"/>
 </tile>
 <tile id="16">
  <image width="32" height="32" source="../../../textures/world/tiles/rushes.png"/>
 </tile>
</tileset>
