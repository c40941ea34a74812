<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>DialogPrompts</name>
    <message>
        <source>'%1' is not a valid number.</source>
        <translation>'%1' ليس رقماً صحيحاً.</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>تعذرت الكتابة في %1: %2</translation>
    </message>
</context>
<context>
    <name>MailExportDialog</name>
    <message>
        <source>Send by e-mail</source>
        <translation>إرسال بالبريد الإلكتروني</translation>
    </message>
    <message>
        <source>Mail server:</source>
        <translation>خادم البريد:</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>من:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>إلى:</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>إرسال</translation>
    </message>
</context>
<context>
    <name>ReportDesigner</name>
    <message>
        <source>New</source>
        <translation>جديد</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>فتح...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>حفظ</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>حفظ باسم...</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>إدراج</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>تحديث</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Previous page</source>
        <translation>الصفحة السابقة</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Next page</source>
        <translation>الصفحة التالية</translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zoom out</source>
        <translation>تصغير</translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zoom in</source>
        <translation>تكبير</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>(new)</source>
        <translation>(جديد)</translation>
    </message>
    <message numerus="yes">
        <source>%n page(s)</source>
        <translation>
            <numerusform>لا صفحات</numerusform>
            <numerusform>صفحة واحدة</numerusform>
            <numerusform>صفحتان</numerusform>
            <numerusform>%n صفحات</numerusform>
            <numerusform>%n صفحة</numerusform>
            <numerusform>%n صفحة</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>تعذر فتح %1: %2</translation>
    </message>
    <message>
        <source>Cannot save %1: %2</source>
        <translation>تعذر حفظ %1: %2</translation>
    </message>
    <message>
        <source>Open template</source>
        <translation>فتح قالب</translation>
    </message>
    <message>
        <source>Templates (*.fr3);;All files (*)</source>
        <translation>القوالب (*.fr3);;كل الملفات (*)</translation>
    </message>
    <message>
        <source>Save template</source>
        <translation>حفظ القالب</translation>
    </message>
    <message>
        <source>Templates (*.fr3)</source>
        <translation>القوالب (*.fr3)</translation>
    </message>
    <message>
        <source>Report designer - %1</source>
        <translation>مصمم التقارير - %1</translation>
    </message>
</context>
<context>
    <name>ReportExportDialog</name>
    <message>
        <source>Export</source>
        <translation>تصدير</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>الصيغة:</translation>
    </message>
    <message>
        <source>PDF document</source>
        <translation>مستند PDF</translation>
    </message>
    <message>
        <source>HTML page</source>
        <translation>صفحة HTML</translation>
    </message>
    <message>
        <source>Excel workbook</source>
        <translation>مصنف Excel</translation>
    </message>
    <message>
        <source>XML document</source>
        <translation>مستند XML</translation>
    </message>
    <message>
        <source>Rich text</source>
        <translation>نص منسق</translation>
    </message>
    <message>
        <source>BMP picture</source>
        <translation>صورة BMP</translation>
    </message>
    <message>
        <source>JPEG picture</source>
        <translation>صورة JPEG</translation>
    </message>
    <message>
        <source>TIFF picture</source>
        <translation>صورة TIFF</translation>
    </message>
    <message>
        <source>GIF picture</source>
        <translation>صورة GIF</translation>
    </message>
    <message>
        <source>Plain text</source>
        <translation>نص عادي</translation>
    </message>
    <message>
        <source>CSV table</source>
        <translation>جدول CSV</translation>
    </message>
    <message>
        <source>E-mail (PDF attached)</source>
        <translation>بريد إلكتروني (مرفق PDF)</translation>
    </message>
    <message>
        <source>Text to the printer</source>
        <translation>نص إلى الطابعة</translation>
    </message>
    <message>
        <source>Dot-matrix printer</source>
        <translation>طابعة نقطية</translation>
    </message>
</context>
<context>
    <name>ReportPageView</name>
    <message>
        <source>The report is empty.</source>
        <translation>التقرير فارغ.</translation>
    </message>
</context>
<context>
    <name>ReportPreview</name>
    <message>
        <source>Preview - %1</source>
        <translation>معاينة - %1</translation>
    </message>
    <message>
        <source>(empty report)</source>
        <translation>(تقرير فارغ)</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>طباعة</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>تصدير...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>تصدير</translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation>جارٍ التصدير...</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>جارٍ الإرسال...</translation>
    </message>
    <message>
        <source>Printing...</source>
        <translation>جارٍ الطباعة...</translation>
    </message>
    <message>
        <source>|&lt;</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&lt;</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&gt;</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&gt;|</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>First page</source>
        <translation>الصفحة الأولى</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>الصفحة السابقة</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>الصفحة التالية</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>الصفحة الأخيرة</translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zoom out</source>
        <translation>تصغير</translation>
    </message>
    <message>
        <source>Page width</source>
        <translation>عرض الصفحة</translation>
    </message>
    <message>
        <source>Whole page</source>
        <translation>الصفحة كاملة</translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Zoom in</source>
        <translation>تكبير</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source> Page %1 of %2 </source>
        <translation> الصفحة %1 من %2 </translation>
    </message>
    <message>
        <source> No pages </source>
        <translation> لا توجد صفحات </translation>
    </message>
</context>
<context>
    <name>Splash</name>
    <message>
        <source>Point of sale %1</source>
        <translation>نقطة البيع %1</translation>
    </message>
</context>
<context>
    <name>Tf_closetable</name>
    <message>
        <source>Close Table Account</source>
        <translation>إغلاق حساب الطاولة</translation>
    </message>
    <message>
        <source>Account Name</source>
        <translation>اسم الحساب</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
</context>
<context>
    <name>Tf_msgdlg</name>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>Tf_mychef</name>
    <message>
        <source>Chef</source>
        <translation>الطاهي</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>Tf_mycompany</name>
    <message>
        <source>External Company</source>
        <translation>شركة خارجية</translation>
    </message>
    <message>
        <source>Amount :</source>
        <translation>المبلغ :</translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
</context>
<context>
    <name>Tf_myinput</name>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
</context>
<context>
    <name>Tf_mynotes</name>
    <message>
        <source>Notes</source>
        <translation>ملاحظات</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
</context>
<context>
    <name>Tf_passdlg</name>
    <message>
        <source>Password</source>
        <translation>كلمة المرور</translation>
    </message>
    <message>
        <source>7</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>8</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>9</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>6</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>10</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
</context>
<context>
    <name>Tf_posnv</name>
    <message>
        <source>Terminal:</source>
        <translation>نقطة البيع:</translation>
    </message>
    <message>
        <source>Printer:</source>
        <translation>الطابعة:</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>الطابعة</translation>
    </message>
    <message>
        <source>Choose the terminal</source>
        <translation>اختر نقطة البيع</translation>
    </message>
    <message>
        <source>Cash Till</source>
        <translation>الصندوق</translation>
    </message>
    <message>
        <source>Take Away</source>
        <translation>سفري</translation>
    </message>
    <message>
        <source>Restaurant</source>
        <translation>المطعم</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Invoice Control</source>
        <translation>مراقبة الفواتير</translation>
    </message>
    <message>
        <source>Day Close</source>
        <translation>إغلاق اليوم</translation>
    </message>
    <message>
        <source>Change User</source>
        <translation>تغيير المستخدم</translation>
    </message>
    <message>
        <source>Refresh All</source>
        <translation>تحديث الكل</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>أدوات</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>مساعدة</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>اللغة</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>صيانة</translation>
    </message>
    <message>
        <source>Transfer data to Server</source>
        <translation>نقل البيانات إلى الخادم</translation>
    </message>
    <message>
        <source>X : Print Current Z- Report  F1</source>
        <translation>X : طباعة تقرير Z الحالي  F1</translation>
    </message>
    <message>
        <source>Print Current Detail Report</source>
        <translation>طباعة التقرير المفصل الحالي</translation>
    </message>
    <message>
        <source>Print Old Z-Report</source>
        <translation>طباعة تقرير Z قديم</translation>
    </message>
    <message>
        <source>Print Chef Detail</source>
        <translation>طباعة تفاصيل الطاهي</translation>
    </message>
    <message>
        <source>Database Maintenance</source>
        <translation>صيانة قاعدة البيانات</translation>
    </message>
    <message>
        <source>Print Invoice By No</source>
        <translation>طباعة فاتورة حسب الرقم</translation>
    </message>
    <message>
        <source>External Companies</source>
        <translation>الشركات الخارجية</translation>
    </message>
    <message>
        <source>Pos List</source>
        <translation>قائمة نقاط البيع</translation>
    </message>
    <message>
        <source>Import/Export To Files</source>
        <translation>استيراد/تصدير إلى ملفات</translation>
    </message>
    <message>
        <source>Ftp</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>العربية</translation>
    </message>
    <message>
        <source>English</source>
        <translation>الإنجليزية</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>البرتغالية</translation>
    </message>
    <message>
        <source>Frensh</source>
        <translation>الفرنسية</translation>
    </message>
    <message>
        <source>Empty Pos data</source>
        <translation>تفريغ بيانات نقطة البيع</translation>
    </message>
    <message>
        <source>Stock Refresh</source>
        <translation>تحديث المخزون</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>تصغير</translation>
    </message>
    <message>
        <source>F10 :Stock Refresh  F12 :Z-Close F1:Current Zed  F2:Printer On/Off  Ctrl+Alt+D : Design report</source>
        <translation>F10 : تحديث المخزون  F12 : إغلاق Z  F1 : Z الحالي  F2 : تشغيل/إيقاف الطابعة  Ctrl+Alt+D : تصميم التقرير</translation>
    </message>
    <message>
        <source>Select Pos First !!!</source>
        <translation>اختر نقطة البيع أولاً !!!</translation>
    </message>
    <message>
        <source>This function is not installed on this terminal.</source>
        <translation>هذه الوظيفة غير مثبتة على نقطة البيع هذه.</translation>
    </message>
    <message>
        <source>Are you sure To exit???</source>
        <translation>هل أنت متأكد من الخروج؟؟؟</translation>
    </message>
    <message>
        <source>You dont Have permission!!!</source>
        <translation>ليست لديك صلاحية!!!</translation>
    </message>
    <message>
        <source>Press ok To Exit The Program...</source>
        <translation>اضغط موافق للخروج من البرنامج...</translation>
    </message>
</context>
<context>
    <name>Tf_selbar</name>
    <message>
        <source>Select Barcode</source>
        <translation>اختر الباركود</translation>
    </message>
    <message>
        <source>Bar 1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Bar 2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Bar 3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Bar 4</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Bar 5</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Tf_tableno</name>
    <message>
        <source>7</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>8</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>9</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>100 g</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>6</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>200 g</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>300 g</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>400 g</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Clear</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>500 g</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
</context>
<context>
    <name>Tf_tablenoC</name>
    <message>
        <source>Table No</source>
        <translation>رقم الطاولة</translation>
    </message>
    <message>
        <source>7</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>8</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>9</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>A</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>6</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>B</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>C</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>D</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>E</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>F</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ok</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
</context>
<context>
    <name>Tf_zoom</name>
    <message>
        <source>Zoom</source>
        <translation>تكبير/تصغير</translation>
    </message>
</context>
<context>
    <name>pos::TouchKeyboard</name>
    <message>
        <source>Enter</source>
        <translation>إدخال</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>إخفاء</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>مسافة</translation>
    </message>
</context>
<context>
    <name>pos::db::DatasetModel</name>
    <message>
        <source>"%1" is not a number.</source>
        <translation>"%1" ليس رقماً.</translation>
    </message>
</context>
</TS>
