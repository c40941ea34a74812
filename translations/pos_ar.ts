<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>CodeEntry</name>
    <message>
        <source>The length of the item code in scale labels (MIZANENO) is not set</source>
        <translation>لم يتم تحديد طول رمز الصنف في ملصقات الميزان (MIZANENO)</translation>
    </message>
    <message>
        <source>The scale label %1 has no amount after its item code of %2 characters</source>
        <translation>ملصق الميزان %1 لا يحتوي على كمية بعد رمز الصنف المكوّن من %2 حرفًا</translation>
    </message>
    <message>
        <source>The amount %1 of the scale label %2 is not a number</source>
        <translation>الكمية %1 في ملصق الميزان %2 ليست رقمًا</translation>
    </message>
    <message>
        <source>Enter Password:</source>
        <translation>أدخل كلمة المرور:</translation>
    </message>
    <message>
        <source>Item Not Exist !!!!!  :</source>
        <translation>الصنف غير موجود !!!!!  :</translation>
    </message>
    <message>
        <source>Item Exist  :</source>
        <translation>الصنف موجود  :</translation>
    </message>
    <message>
        <source>Price Is Zero  :</source>
        <translation>السعر صفر  :</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>The Firebird driver (QIBASE) is not available.</source>
        <translation>برنامج تشغيل Firebird (QIBASE) غير متاح.</translation>
    </message>
    <message>
        <source>The SQLite driver (QSQLITE) is not available.</source>
        <translation>برنامج تشغيل SQLite (QSQLITE) غير متاح.</translation>
    </message>
    <message>
        <source>No database connection.</source>
        <translation>لا يوجد اتصال بقاعدة البيانات.</translation>
    </message>
    <message>
        <source>The transaction was rolled back.</source>
        <translation>تم التراجع عن المعاملة.</translation>
    </message>
    <message>
        <source>Cannot start a transaction: %1</source>
        <translation>تعذّر بدء المعاملة: %1</translation>
    </message>
    <message>
        <source>Cannot commit: %1</source>
        <translation>تعذّر الحفظ: %1</translation>
    </message>
</context>
<context>
    <name>Dataset</name>
    <message>
        <source>The dataset is read-only.</source>
        <translation>البيانات للقراءة فقط.</translation>
    </message>
    <message>
        <source>Cannot delete: the dataset is empty.</source>
        <translation>تعذّر الحذف: لا توجد بيانات.</translation>
    </message>
    <message>
        <source>The row was changed or deleted by another user.</source>
        <translation>تم تغيير السطر أو حذفه من قبل مستخدم آخر.</translation>
    </message>
    <message>
        <source>The row is not unique in %1: nothing was changed.</source>
        <translation>السطر غير فريد في %1: لم يتم تغيير أي شيء.</translation>
    </message>
    <message>
        <source>The row is not unique in %1: nothing was deleted.</source>
        <translation>السطر غير فريد في %1: لم يتم حذف أي شيء.</translation>
    </message>
</context>
<context>
    <name>DayClose</name>
    <message>
        <source>The package export is not available in this program: the posted day stays on this terminal until it is exported.</source>
        <translation>تصدير الحزمة غير متاح في هذا البرنامج: يبقى اليوم المرحَّل على هذه الطرفية حتى يتم تصديره.</translation>
    </message>
    <message>
        <source>The FTP exchange is not available in this program.</source>
        <translation>تبادل FTP غير متاح في هذا البرنامج.</translation>
    </message>
    <message>
        <source>Select Pos First !!!</source>
        <translation>اختر نقطة البيع أولاً !!!</translation>
    </message>
    <message>
        <source>Please Close All Invoices!!!!</source>
        <translation>يرجى إغلاق جميع الفواتير!!!!</translation>
    </message>
    <message>
        <source>Check The Date Of System!!!!</source>
        <translation>تحقق من تاريخ النظام!!!!</translation>
    </message>
    <message>
        <source>Error To local Posting Try Again Later !!!</source>
        <translation>خطأ في الترحيل المحلي، حاول مرة أخرى لاحقًا !!!</translation>
    </message>
</context>
<context>
    <name>DayCloseProgram</name>
    <message>
        <source>Search</source>
        <translation>بحث</translation>
    </message>
</context>
<context>
    <name>DialogPrompts</name>
    <message>
        <source>&apos;%1&apos; is not a valid number.</source>
        <translation>&apos;%1&apos; ليس رقماً صحيحاً.</translation>
    </message>
    <message>
        <source>Password Dialog</source>
        <translation>كلمة المرور</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>كلمة المرور:</translation>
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
    <name>ExcelExport</name>
    <message>
        <source>Cannot write %1: the workbook could not be started</source>
        <translation>تعذّرت كتابة %1: تعذّر إنشاء المصنف</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>تعذرت الكتابة في %1: %2</translation>
    </message>
</context>
<context>
    <name>ExportFilters</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>تعذرت الكتابة في %1: %2</translation>
    </message>
</context>
<context>
    <name>Firebird</name>
    <message>
        <source>The Firebird driver of Qt (QIBASE) is not installed.</source>
        <translation>برنامج تشغيل Firebird الخاص بـ Qt (QIBASE) غير مثبت.</translation>
    </message>
</context>
<context>
    <name>IdRepair</name>
    <message>
        <source>Are you SURE to do The Maintenance?</source>
        <translation>هل أنت متأكد من إجراء الصيانة؟</translation>
    </message>
    <message>
        <source>The Maintenance is Done.</source>
        <translation>تمت الصيانة.</translation>
    </message>
    <message>
        <source>You dont Have permission!!!</source>
        <translation>ليست لديك صلاحية!!!</translation>
    </message>
    <message>
        <source>ENTER THE PASSWORD</source>
        <translation>أدخل كلمة المرور</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; ليس عددًا صحيحًا</translation>
    </message>
    <message>
        <source>Not Correct Bye Bye!!</source>
        <translation>غير صحيح، مع السلامة!!</translation>
    </message>
    <message>
        <source>The Delete Operation Is Complete</source>
        <translation>اكتملت عملية الحذف</translation>
    </message>
</context>
<context>
    <name>ImageExport</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>تعذرت الكتابة في %1: %2</translation>
    </message>
    <message>
        <source>Not a picture format</source>
        <translation>ليست صيغة صورة</translation>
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
    <name>LocalRefresh</name>
    <message>
        <source>Are You Sure to Refresh  The Stock List?</source>
        <translation>هل أنت متأكد من تحديث قائمة المخزون؟</translation>
    </message>
    <message>
        <source>No Connection To server </source>
        <translation>لا يوجد اتصال بالخادم </translation>
    </message>
    <message>
        <source> !!!!</source>
        <translation> !!!!</translation>
    </message>
    <message>
        <source>Stock Refresh Error!!</source>
        <translation>خطأ في تحديث المخزون!!</translation>
    </message>
    <message>
        <source>Acc# Refresh Error!!</source>
        <translation>خطأ في تحديث الحسابات!!</translation>
    </message>
    <message>
        <source>User List Refresh Error!!</source>
        <translation>خطأ في تحديث قائمة المستخدمين!!</translation>
    </message>
    <message>
        <source>The Refresh Is Complete</source>
        <translation>اكتمل التحديث</translation>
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
    <name>OrderDispatch</name>
    <message>
        <source>The template %1 has no dataset %2</source>
        <translation>القالب %1 لا يحتوي على مجموعة البيانات %2</translation>
    </message>
    <message>
        <source>the template %1 is missing</source>
        <translation>القالب %1 غير موجود</translation>
    </message>
    <message>
        <source>The chef slip %1 did not print on %2: %3</source>
        <translation>لم تُطبع ورقة المطبخ %1 على %2: %3</translation>
    </message>
    <message>
        <source>The %1 order did not print on %2: %3. Its lines stay unsent; send the order again.</source>
        <translation>لم يُطبع الطلب %1 على %2: %3. تبقى بنوده غير مرسلة؛ أرسل الطلب مرة أخرى.</translation>
    </message>
    <message>
        <source>The lines could not all be marked as sent: %1</source>
        <translation>تعذّر وضع علامة &quot;مرسل&quot; على جميع البنود: %1</translation>
    </message>
</context>
<context>
    <name>QtPrintBackend</name>
    <message>
        <source>No default printer is set up on this computer</source>
        <translation>لا توجد طابعة افتراضية على هذا الجهاز</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>الصفحة السابقة</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>الصفحة التالية</translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>تصغير</translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt;|</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
    <name>ReportRenderer</name>
    <message>
        <source>Cannot start printing: the output device refused</source>
        <translation>تعذّر بدء الطباعة: رفض جهاز الإخراج</translation>
    </message>
    <message>
        <source>Cannot start a new page on the output device</source>
        <translation>تعذّر بدء صفحة جديدة على جهاز الإخراج</translation>
    </message>
    <message>
        <source>Printing did not finish on the output device</source>
        <translation>لم تكتمل الطباعة على جهاز الإخراج</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>تعذرت الكتابة في %1: %2</translation>
    </message>
</context>
<context>
    <name>SaleOperations</name>
    <message>
        <source>No Priviligies!!!</source>
        <translation>لا توجد صلاحيات!!!</translation>
    </message>
    <message>
        <source>Enter The New Price:</source>
        <translation>أدخل السعر الجديد:</translation>
    </message>
    <message>
        <source>Change Current Price:</source>
        <translation>تغيير السعر الحالي:</translation>
    </message>
    <message>
        <source>Enter Discount %:</source>
        <translation>أدخل نسبة الخصم %:</translation>
    </message>
    <message>
        <source>Enter Discount % Or Amount:</source>
        <translation>أدخل نسبة الخصم % أو المبلغ:</translation>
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
    <name>TBackupFile</name>
    <message>
        <source>Please insert disk %1 and click OK to continue.</source>
        <translation>يرجى إدخال القرص %1 ثم الضغط على موافق للمتابعة.</translation>
    </message>
    <message>
        <source>Compression error</source>
        <translation>خطأ في الضغط</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>خطأ في قراءة البيانات</translation>
    </message>
    <message>
        <source>Cannot write to archive</source>
        <translation>تعذّرت الكتابة في الأرشيف</translation>
    </message>
    <message>
        <source>Cannot read file</source>
        <translation>تعذّرت قراءة الملف</translation>
    </message>
    <message>
        <source>Invalid archive type</source>
        <translation>نوع الأرشيف غير صالح</translation>
    </message>
    <message>
        <source>Cannot read archive</source>
        <translation>تعذّرت قراءة الأرشيف</translation>
    </message>
</context>
<context>
    <name>TRSDBGrid</name>
    <message>
        <source>Do you want to reset all customized display options for this view?</source>
        <translation>هل تريد إعادة تعيين جميع خيارات العرض المخصصة لهذا العرض؟</translation>
    </message>
    <message>
        <source>Column data saved to clipboard</source>
        <translation>تم نسخ بيانات العمود إلى الحافظة</translation>
    </message>
    <message>
        <source>Separated column data saved to clipboard</source>
        <translation>تم نسخ بيانات العمود المفصولة إلى الحافظة</translation>
    </message>
    <message>
        <source>Organize Columns</source>
        <translation>ترتيب الأعمدة</translation>
    </message>
    <message>
        <source>Column &amp;Width (in pixels)</source>
        <translation>&amp;عرض العمود (بالبكسل)</translation>
    </message>
    <message>
        <source>&amp;Display Name</source>
        <translation>&amp;الاسم المعروض</translation>
    </message>
    <message>
        <source>Align &amp;left</source>
        <translation>&amp;محاذاة لليسار</translation>
    </message>
    <message>
        <source>Align &amp;right</source>
        <translation>&amp;محاذاة لليمين</translation>
    </message>
    <message>
        <source>Align &amp;center</source>
        <translation>&amp;توسيط</translation>
    </message>
    <message>
        <source>&amp;Reset All</source>
        <translation>&amp;إعادة تعيين الكل</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
</context>
<context>
    <name>TextExport</name>
    <message>
        <source>Cannot print on %1: %2</source>
        <translation>تعذّرت الطباعة على %1: %2</translation>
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
    <message>
        <source>Acc #</source>
        <translation>رقم الحساب</translation>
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
        <translation>البار 1</translation>
    </message>
    <message>
        <source>Bar 2</source>
        <translation>البار 2</translation>
    </message>
    <message>
        <source>Bar 3</source>
        <translation>البار 3</translation>
    </message>
    <message>
        <source>Bar 4</source>
        <translation>البار 4</translation>
    </message>
    <message>
        <source>Bar 5</source>
        <translation>البار 5</translation>
    </message>
</context>
<context>
    <name>Tf_tableno</name>
    <message>
        <source>100 g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>200 g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>300 g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>400 g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>500 g</source>
        <translation type="unfinished"></translation>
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
        <source>-</source>
        <translation type="unfinished"></translation>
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
    <name>Tposmodule</name>
    <message>
        <source>The Program Already Running</source>
        <translation>البرنامج قيد التشغيل بالفعل</translation>
    </message>
    <message>
        <source>The terminal database cannot be opened: %1</source>
        <translation>لا يمكن فتح قاعدة بيانات الطرفية: %1</translation>
    </message>
    <message>
        <source>You dont Have permission!!!</source>
        <translation>ليست لديك صلاحية!!!</translation>
    </message>
    <message>
        <source>%1 returned no number.</source>
        <translation>%1 لم يُرجع أي رقم.</translation>
    </message>
    <message>
        <source>No new number could be taken from %1, so no row was added: %2</source>
        <translation>تعذّر أخذ رقم جديد من %1، لذا لم تتم إضافة أي سطر: %2</translation>
    </message>
</context>
<context>
    <name>TransferToBackOffice</name>
    <message>
        <source>The Transfer Is Complete</source>
        <translation>اكتمل النقل</translation>
    </message>
    <message>
        <source>Error to transport to server!!!</source>
        <translation>خطأ في النقل إلى الخادم!!!</translation>
    </message>
    <message>
        <source>The back office already holds another invoice %1.</source>
        <translation>المكتب الخلفي يحتوي بالفعل على فاتورة أخرى %1.</translation>
    </message>
    <message>
        <source>Days were posted on the terminal during the transfer; nothing was transferred. Transfer again.</source>
        <translation>تم ترحيل أيام على الطرفية أثناء النقل؛ لم يُنقل أي شيء. أعد النقل.</translation>
    </message>
    <message>
        <source> The back office holds the days already; the next transfer completes it.</source>
        <translation> المكتب الخلفي يحتوي على الأيام بالفعل؛ سيكمل النقل التالي العملية.</translation>
    </message>
</context>
<context>
    <name>Trepmodule</name>
    <message>
        <source>No database connection is set for the templates&apos; datasets</source>
        <translation>لم يتم تعيين اتصال بقاعدة البيانات لبيانات القوالب</translation>
    </message>
    <message>
        <source>Printing is not available in this program</source>
        <translation>الطباعة غير متاحة في هذا البرنامج</translation>
    </message>
    <message>
        <source>The report preview is not available in this program</source>
        <translation>معاينة التقارير غير متاحة في هذا البرنامج</translation>
    </message>
    <message>
        <source>The report designer is not available in this program</source>
        <translation>مصمم التقارير غير متاح في هذا البرنامج</translation>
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
        <source>&quot;%1&quot; is not a number.</source>
        <translation>&quot;%1&quot; ليس رقماً.</translation>
    </message>
</context>
</TS>
