<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>使用指导</title></head>
<body>
<h2>使用指导</h2>
<p>1. 点播：在首页或频道页点节目封面，进入详情页后即开始播放；点&ldquo;选集&rdquo;切换剧集。</p>
<p>2. 直播：进入&ldquo;直播&rdquo;标签，选频道观看；在节目单里点&ldquo;预约&rdquo;，开播前会提醒您。</p>
<p>3. 下载：在详情页点下载按钮，进度可在&ldquo;我的下载&rdquo;里查看，可暂停、继续或删除。</p>
<p>4. 设置：在&ldquo;我的&rdquo;&rarr;&ldquo;设置&rdquo;里可清除缓存、选择启动时是否提示网络类型。</p>
</body></html>
