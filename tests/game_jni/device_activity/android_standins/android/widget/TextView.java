package android.widget;

import android.content.Context;
import android.view.View;

public class TextView extends View {
    CharSequence text = "";

    public TextView(Context context) { super(context); }

    public void setText(CharSequence value) { text = value == null ? "" : value; }
    public CharSequence getText() { return text; }
    public void setTextSize(float size) {}
}
