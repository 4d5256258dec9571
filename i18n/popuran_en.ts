<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>ending</name>
    <message>
        <source>エンディング</source>
        <translation>Ending</translation>
    </message>
    <message>
        <source>絵</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>メッセージ</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>次へ</source>
        <translation>Next</translation>
    </message>
</context>
<context>
    <name>hanabo</name>
    <message>
        <source>ポプラン！</source>
        <translation>Popuran!</translation>
    </message>
    <message>
        <source>絵</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>メッセージ</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Ｆ１・・・ヘルプ</source>
        <translation>F1 ... HELP</translation>
    </message>
    <message>
        <source>カレンダー</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>月</source>
        <translation>M</translation>
    </message>
    <message>
        <source>第</source>
        <translation>W</translation>
    </message>
    <message>
        <source>週</source>
        <translation> </translation>
    </message>
    <message>
        <source>アイドル</source>
        <translation>Idol</translation>
    </message>
    <message>
        <source>愛野  ドル子</source>
        <translation>Aino  Doruko</translation>
    </message>
    <message>
        <source>資金</source>
        <translation>Cash</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>魅力</source>
        <translation>Glam</translation>
    </message>
    <message>
        <source>体力</source>
        <translation>Pep</translation>
    </message>
    <message>
        <source>歌力</source>
        <translation>Song</translation>
    </message>
    <message>
        <source>エステ</source>
        <translation>Salon</translation>
    </message>
    <message>
        <source>営業</source>
        <translation>Promote</translation>
    </message>
    <message>
        <source>休養</source>
        <translation>Rest</translation>
    </message>
    <message>
        <source>様子を見る</source>
        <translation>Check her</translation>
    </message>
    <message>
        <source>運動</source>
        <translation>Exercise</translation>
    </message>
    <message>
        <source>読込</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>レッスン</source>
        <translation>Lesson</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>inputnamae</name>
    <message>
        <source>名前入力</source>
        <translation>Name Entry</translation>
    </message>
    <message>
        <source>アイドルの名前を入れてください。</source>
        <translation>Enter the idol&apos;s name.</translation>
    </message>
    <message>
        <source>氏</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>名</source>
        <translation>Given</translation>
    </message>
    <message>
        <source>氏（名字）</source>
        <translation>Family name</translation>
    </message>
    <message>
        <source>愛野</source>
        <translation>Aino</translation>
    </message>
    <message>
        <source>名（下の名前）</source>
        <translation>Given name</translation>
    </message>
    <message>
        <source>ドル子</source>
        <translation>Doruko</translation>
    </message>
    <message>
        <source>決定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>midasi</name>
    <message>
        <source>ポプラン！ タイトル画面</source>
        <translation>Popuran! title screen</translation>
    </message>
    <message>
        <source>ＮＥＷ はじめから遊ぶ</source>
        <translation>NEW, play from the start</translation>
    </message>
    <message>
        <source>ＮＥＷ</source>
        <translation>NEW</translation>
    </message>
    <message>
        <source>ＬＯＡＤ 保存したところから遊ぶ</source>
        <translation>LOAD, play on from your save</translation>
    </message>
    <message>
        <source>ＬＯＡＤ</source>
        <translation>LOAD</translation>
    </message>
    <message>
        <source>ﾃｽﾄﾊﾞｰｼﾞｮﾝ</source>
        <translation>Test build</translation>
    </message>
    <message>
        <source>このソフトはフリーソフトです。</source>
        <translation>This is free software.</translation>
    </message>
    <message>
        <source>(C) ポプラン！制作室  無断転載禁止</source>
        <translation>© POPURAN! Studio. No reuse.</translation>
    </message>
</context>
<context>
    <name>popuran::HelpViewer</name>
    <message>
        <source>ヘルプの項目</source>
        <translation>Help topics</translation>
    </message>
    <message>
        <source>ヘルプの本文</source>
        <translation>Help text</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>&lt;p&gt;ヘルプファイル「%1」を読めませんでした。&lt;/p&gt;</source>
        <translation>&lt;p&gt;The help file “%1” could not be read.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>ranku</name>
    <message>
        <source>結果発表！</source>
        <translation>Results!</translation>
    </message>
    <message>
        <source>歌謡大賞ランキング発表！</source>
        <translation>Song Awards ranking!</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>9</source>
        <translation>9</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>1位</source>
        <translation>1st place</translation>
    </message>
    <message>
        <source>2位</source>
        <translation>2nd place</translation>
    </message>
    <message>
        <source>3位</source>
        <translation>3rd place</translation>
    </message>
    <message>
        <source>4位</source>
        <translation>4th place</translation>
    </message>
    <message>
        <source>5位</source>
        <translation>5th place</translation>
    </message>
    <message>
        <source>6位</source>
        <translation>6th place</translation>
    </message>
    <message>
        <source>7位</source>
        <translation>7th place</translation>
    </message>
    <message>
        <source>8位</source>
        <translation>8th place</translation>
    </message>
    <message>
        <source>9位</source>
        <translation>9th place</translation>
    </message>
    <message>
        <source>10位</source>
        <translation>10th place</translation>
    </message>
    <message>
        <source>得点</source>
        <translation>Pts</translation>
    </message>
    <message>
        <source>次へ</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>得点</source>
        <comment>the score box, for screen readers</comment>
        <translation>Score</translation>
    </message>
</context>
<context>
    <name>settei</name>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>ウィンドウの大きさ(&amp;S)：</source>
        <translation>Window &amp;size:</translation>
    </message>
    <message>
        <source>デスクトップに合わせる</source>
        <translation>As the desktop</translation>
    </message>
    <message>
        <source>100％</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>150％</source>
        <translation>150%</translation>
    </message>
    <message>
        <source>200％</source>
        <translation>200%</translation>
    </message>
    <message>
        <source>大きさはこの画面を閉じると変わります。</source>
        <translation>The size changes when this window closes.</translation>
    </message>
    <message>
        <source>音</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>声の音量(&amp;V)：</source>
        <translation>&amp;Voice volume:</translation>
    </message>
    <message>
        <source>声の音量</source>
        <translation>Voice volume</translation>
    </message>
    <message>
        <source>アイドルの声の大きさ（パーセント）</source>
        <translation>How loud the idol&apos;s voice is (percent)</translation>
    </message>
    <message>
        <source>音楽の音量(&amp;M)：</source>
        <translation>&amp;Music volume:</translation>
    </message>
    <message>
        <source>音楽の音量</source>
        <translation>Music volume</translation>
    </message>
    <message>
        <source>歌謡大賞の曲の大きさ（パーセント）</source>
        <translation>How loud the Song Awards song is (percent)</translation>
    </message>
    <message>
        <source>すべての音を消す(&amp;U)</source>
        <translation>M&amp;ute all sound</translation>
    </message>
    <message>
        <source>歌謡大賞のキー</source>
        <translation>Song Awards keys</translation>
    </message>
    <message>
        <source>ボタンを押してから、新しいキーを押してください。テンキーの 7・9・1・3・0 はいつでも使えます。</source>
        <translation>Press a button, then the new key. Keypad 7, 9, 1, 3 and 0 always work.</translation>
    </message>
    <message>
        <source>左上のボタン(&amp;1)：</source>
        <translation>Top left button (&amp;1):</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>右上のボタン(&amp;2)：</source>
        <translation>Top right button (&amp;2):</translation>
    </message>
    <message>
        <source>左下のボタン(&amp;3)：</source>
        <translation>Bottom left button (&amp;3):</translation>
    </message>
    <message>
        <source>右下のボタン(&amp;4)：</source>
        <translation>Bottom right button (&amp;4):</translation>
    </message>
    <message>
        <source>開始ボタン(&amp;5)：</source>
        <translation>Start button (&amp;5):</translation>
    </message>
    <message>
        <source>キーを元に戻す(&amp;R)</source>
        <translation>&amp;Reset the keys</translation>
    </message>
    <message>
        <source>歌謡大賞のキーを Q、W、A、S、Z に戻します</source>
        <translation>Sets the Song Awards keys back to Q, W, A, S, Z</translation>
    </message>
</context>
<context>
    <name>uta</name>
    <message>
        <source>歌謡大賞！</source>
        <translation>Song Awards!</translation>
    </message>
    <message>
        <source>舞台の絵の元（見えない）</source>
        <translation>Stage pictures (hidden)</translation>
    </message>
    <message>
        <source>ポーズの絵の元（見えない）</source>
        <translation>Pose pictures (hidden)</translation>
    </message>
    <message>
        <source>作業用の絵（見えない）</source>
        <translation>Work picture (hidden)</translation>
    </message>
    <message>
        <source>絵</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>歌詞</source>
        <translation>Lyrics</translation>
    </message>
    <message>
        <source>メッセージ</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>アクションコマンド</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>得点（見えない）</source>
        <translation>Score (hidden)</translation>
    </message>
    <message>
        <source>拍の数（見えない）</source>
        <translation>Beat count (hidden)</translation>
    </message>
    <message>
        <source>予備（見えない）</source>
        <translation>Spare (hidden)</translation>
    </message>
</context>
</TS>
