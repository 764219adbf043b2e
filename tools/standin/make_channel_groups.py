#!/usr/bin/env python3
"""Writes the stand-in's channel-group pages for the categories that had none: for each, the page
(its name, its filter path and its sections), one file per section (the area codes 1, 2, 12, 3,
16, 61, 4, 7, 64 and 83, in this order), and the page's filter categories. Made-up content over
the pictures of data/images. Run by hand when the set changes; the JSON files are kept.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
INDEX = os.path.join(HERE, "data", "index")

# Name, page path, product id, and the programme titles the sections draw from.
GROUPS = [
    ("原创", "/clt4/czpd/yc/iphone/iphonesy/index.json", "112",
     ["街角咖啡馆", "我的毕业季", "外卖小哥的一天", "城中村手记", "旧书摊", "老街新事", "天台音乐会",
      "山里的孩子", "夜班地铁", "一个人的旅行", "楼下的猫", "小镇理发师"]),
    ("影视", "/clt4/czpd/ys/ysgb/iphone/ys/index.json", "113",
     ["长河落日", "青春作伴", "海上明月", "锦绣山河", "归途", "风起时", "远方的家", "追光者",
      "星河长明", "春风十里", "大江东去", "向阳而生"]),
    ("娱乐", "/clt4/czpd/yl/tjgj201305/IPONEmh/yule/index.json", "114",
     ["星光访谈", "片场探班", "红毯时刻", "娱乐快报", "幕后花絮", "明星私房菜", "音乐现场",
      "综艺回顾", "新片速递", "颁奖之夜", "粉丝见面会", "周末大放送"]),
    ("纪实", "/clt4/czpd/cq/iPhone/index.json", "115",
     ["大河之源", "古城记忆", "舌尖上的家乡", "匠人", "丝路行", "长城内外", "湿地四季",
      "高原之上", "海岛人家", "运河人家", "森林深处", "千年古镇"]),
    ("体育", "/clt4/czpd/ty/iphone/iphone/index.json", "116",
     ["足球之夜", "篮球风云", "赛场内外", "马拉松纪事", "乒乓传奇", "冠军之路", "体坛快讯",
      "排球精英赛", "围棋名局", "冰雪运动会", "网球公开赛", "田径大奖赛"]),
    ("法制", "/clt4/czpd/fz/999/2/iphonesy/index.json", "117",
     ["法治在线", "案件追踪", "律师说法", "平安城市", "社区调解室", "法庭内外", "以案说法",
      "防骗指南", "交通安全课", "消费维权", "民法典讲堂", "青少年护航"]),
    ("综艺", "/clt4/czpd/zy/whq/iphone/sy/index.json", "118",
     ["欢乐周末", "歌声嘹亮", "笑傲江湖", "挑战不可能", "舞林争霸", "家庭大比拼", "美食大冒险",
      "奇妙之旅", "快乐大本营", "声临其境", "厨艺争霸", "周末狂欢夜"]),
    ("动漫", "/clt4/czpd/dm/iPhone/index.json", "119",
     ["星际小队", "森林故事会", "机器猫历险记", "少年剑客", "海底奇遇", "魔法学院", "熊猫家族",
      "恐龙宝贝", "飞天小英雄", "童话镇", "彩虹岛", "小小探险家"]),
    ("游戏", "/clt4/czpd/yx/yywhgj/iphone/sy/index.json", "120",
     ["电竞风云", "游戏攻略", "冠军联赛", "新作试玩", "主播精选", "经典重温", "战队日记",
      "独立游戏推荐", "赛事集锦", "玩家故事", "高手过招", "游戏周刊"]),
    ("生活", "/clt4/czpd/sh/whjd/iphone/index.json", "121",
     ["家常菜谱", "健康一点通", "装修课堂", "旅行笔记", "花草园艺", "宠物之家", "理财小课堂",
      "早餐十分钟", "亲子时光", "收纳达人", "周末去哪儿", "养生厨房"]),
]

BANNERS = ["banner1.png", "banner2.png", "banner3.png", "wide1.png", "wide2.png", "wide3.png", "wide4.png"]
POSTERS = ["poster%d.png" % i for i in range(1, 7)]
STILLS = ["still%d.png" % i for i in range(1, 7)]
CHANNELS = ["channel%d.png" % i for i in range(1, 14)]

# Area code, section folder, label, number of items, pictures, whether it has a "more" link.
SECTIONS = [
    (1, "kv", None, 3, BANNERS, False),
    (2, "tt", "头条", 1, BANNERS[3:], False),
    (12, "rb", "热播", 6, POSTERS, True),
    (3, "jx", "精选", 4, STILLS, False),
    (16, "zx", "最新", 3, STILLS, True),
    (61, "zt", "专题", 3, BANNERS[2:], False),
    (4, "zb", "直播", 4, CHANNELS, False),
    (7, "tj", "推荐", 6, POSTERS, True),
    (64, "hj", "合集", 4, STILLS, False),
    (83, "hd", None, 2, BANNERS[1:], False),
]

FILTERS = [
    ("类型", ["热门", "经典", "最新", "独家"], "type"),
    ("地区", ["内地", "港台", "欧美", "日韩"], "area"),
    ("年代", ["2026", "2025", "2024", "更早"], "year"),
]


def write(path, value):
    file = os.path.join(INDEX, path.lstrip("/"))
    os.makedirs(os.path.dirname(file), exist_ok=True)
    with open(file, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    for g, (name, page, product, titles) in enumerate(GROUPS):
        folder = os.path.dirname(page)
        filter_path = folder + "/sx/index.json"
        category = 20 + g
        entries = []
        serial = 0
        for s, (code, sub, label, count, pictures, more) in enumerate(SECTIONS):
            section_path = "%s/%s/index.json" % (folder, sub)
            entries.append({"path": section_path, "index": s + 1})
            items = []
            for i in range(count):
                title = titles[(serial + i) % len(titles)]
                content = "zv9%d%02d" % (g, serial + i)
                picture = pictures[(serial + i) % len(pictures)]
                items.append({
                    "title": title,
                    "contentId": content,
                    "clickParam": content,
                    "productId": product,
                    "description": "%s · %s" % (name, title),
                    "aspect": "第%d期" % (i + 1),
                    # Every other item names its picture relative to the image base.
                    "cover": ("/images/" if i % 2 == 0 else "images/") + picture,
                    "clickType": 0,
                })
            serial += count
            section = {"areaCode": code, "label": {"name": label or ""}, "data": items}
            if more:
                section["more"] = {"name": "更多>>", "clickParam": "categoryId=%d&orderby=playcount" % category,
                                   "clickType": 6}
            if code in (4, 7):
                section["tabList"] = [{"title": t, "clickParam": "categoryId=%d&tab=%d" % (category, k + 1),
                                       "clickType": 6} for k, t in enumerate(["热门", "最新", "全部"])]
            write(section_path, section)
        write(page, {"areaName": name, "filterPath": filter_path, "data": entries})
        categorys = []
        for c, (type_name, options, key) in enumerate(FILTERS):
            categorys.append({
                "categoryId": c + 1,
                "typeName": type_name,
                "data": [{"title": o, "imgtype": 2, "clickType": 1,
                          "clickParam": "%s=%s" % (key, o)} for o in options],
            })
        write(filter_path, {"categorys": categorys})


if __name__ == "__main__":
    main()
