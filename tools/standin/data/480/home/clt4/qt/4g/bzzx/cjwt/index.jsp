<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>常见问题</title>
<script>var unused = 1;</script></head>
<body>
<h2>常见问题</h2>
<h3>为什么视频播放卡顿？</h3>
<p>请检查网络信号；在移动网络下可到&ldquo;播放设置&rdquo;里选择较低的清晰度。</p>
<h3>清除缓存会删除已下载的节目吗？</h3>
<p>不会。清除缓存只删除图片缓存和未完成下载的临时文件，已下载完成的节目会保留。</p>
<h3>如何联系我们？</h3>
<p>在&ldquo;设置&rdquo;&rarr;&ldquo;意见反馈&rdquo;里写下您的问题和联系方式，我们会尽快回复。</p>
</body></html>
