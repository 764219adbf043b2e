<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>产品介绍</title>
<style>body { font-family: sans-serif; }</style></head>
<body>
<h2>产品介绍</h2>
<p>悦瞳视频是为手机打造的视频客户端，提供电视直播、点播节目、专题与资讯。</p>
<p>首页按栏目推荐热门节目；直播频道可按日期查看节目单，并为喜欢的节目设置提醒。</p>
<p>节目可在无线网络下离线下载，没有网络时也能在&ldquo;我的下载&rdquo;里观看。</p>
</body></html>
