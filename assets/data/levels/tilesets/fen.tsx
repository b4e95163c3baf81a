<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="fen" tilewidth="32" tileheight="32" tilecount="17" columns="0">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0">
  <image width="32" height="32" source="../../../textures/world/tiles/fen/ground.png"/>
 </tile>
 <tile id="1">
  <image width="32" height="32" source="../../../textures/world/tiles/fen/ground_b.png"/>
 </tile>
 <tile id="2">
  <image width="32" height="32" source="../../../textures/world/tiles/fen/soft.png"/>
 </tile>
 <tile id="3">
  <image width="32" height="32" source="../../../textures/world/tiles/fen/path.png"/>
 </tile>
 <tile id="4">
  <properties>
   <property name="collidable" type="bool" value="true"/>
  </properties>
  <image width="32" height="32" source="../../../textures/world/tiles/fen/wall.png"/>
 </tile>
 <tile id="5">
  <properties>
   <property name="collidable" type="bool" value="true"/>
  </properties>
  <image width="32" height="32" source="../../../textures/world/tiles/fen/water.png"/>
 </tile>
 <tile id="6">
  <properties>
   <property name="collidable" type="bool" value="true"/>
  </properties>
  <image width="32" height="32" source="../../../textures/world/tiles/fen/block.png"/>
 </tile>
 <tile id="7">
  <image width="32" height="32" source="../../../textures/world/tiles/fen/floor.png"/>
 </tile>
 <tile id="8">
  <image width="32" height="32" source="../../../textures/world/tiles/fen/ground_2.png"/>
 </tile>
 <tile id="9">
  <image width="32" height="32" source="../../../textures/world/tiles/fen/ground_3.png"/>
 </tile>
 <tile id="10">
  <image width="32" height="32" source="../../../textures/world/tiles/fen/ground_4.png"/>
 </tile>
 <tile id="11">
  <image width="32" height="32" source="../../../textures/world/tiles/fen/ground_b_2.png"/>
 </tile>
 <tile id="12">
  <image width="32" height="32" source="../../../textures/world/tiles/fen/ground_b_3.png"/>
 </tile>
 <tile id="13">
  <image width="32" height="32" source="../../../textures/world/tiles/fen/soft_2.png"/>
 </tile>
 <tile id="14">
  <image width="32" height="32" source="../../../textures/world/tiles/fen/decoration_1.png"/>
 </tile>
 <tile id="15">
  <image width="32" height="32" source="../../../textures/world/tiles/fen/decoration_2.png"/>
 </tile>
 <tile id="16">
  <image width="32" height="32" source="../../../textures/world/tiles/fen/decoration_3.png"/>
 </tile>
</tileset>
