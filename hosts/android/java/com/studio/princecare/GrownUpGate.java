// A check that a grown-up is holding the phone, before anything leaves the app: three numbers
// are written out as words ("seven, two, five"), and the buttons 1 to 9 must be tapped in that
// order. A child who cannot read the words yet, taps a wrong number or cancels goes back to the
// game, and nothing happens. The numbers are drawn anew for every check.
package com.studio.princecare;

import android.app.Activity;
import android.app.AlertDialog;
import android.widget.Button;
import android.widget.LinearLayout;
import android.widget.TextView;

import java.security.SecureRandom;

final class GrownUpGate {
    static final int DIGITS = 3;
    static final String[] WORDS = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    private static final SecureRandom random = new SecureRandom();

    private final int[] asked = new int[DIGITS];
    private final Runnable passed;
    private AlertDialog dialog;
    private int tapped;
    private boolean open;

    private GrownUpGate(Runnable passed) {
        this.passed = passed;
        // three different numbers from 1 to 9
        for (int i = 0; i < DIGITS; i++) {
            int digit;
            do {
                digit = 1 + random.nextInt(9);
            } while (contains(asked, i, digit));
            asked[i] = digit;
        }
    }

    // Shows the check over `activity`, on its user-interface thread; `passed` runs once if the
    // grown-up taps the numbers in order.
    static GrownUpGate ask(Activity activity, Runnable passed) {
        GrownUpGate gate = new GrownUpGate(passed);
        gate.show(activity);
        return gate;
    }

    boolean isOpen() { return open; }

    private void show(Activity activity) {
        LinearLayout layout = new LinearLayout(activity);
        layout.setOrientation(LinearLayout.VERTICAL);
        TextView prompt = new TextView(activity);
        prompt.setText("Tap " + WORDS[asked[0]] + ", " + WORDS[asked[1]] + ", " + WORDS[asked[2]] + " in this order.");
        prompt.setTextSize(20);
        layout.addView(prompt);
        for (int row = 0; row < 3; row++) {
            LinearLayout buttons = new LinearLayout(activity);
            buttons.setOrientation(LinearLayout.HORIZONTAL);
            for (int column = 0; column < 3; column++) {
                final int digit = 1 + row * 3 + column;
                Button button = new Button(activity);
                button.setText(Integer.toString(digit));
                button.setTextSize(24);
                button.setOnClickListener(unused -> tap(digit));
                buttons.addView(button);
            }
            layout.addView(buttons);
        }
        dialog = new AlertDialog.Builder(activity)
                .setTitle("For grown-ups")
                .setView(layout)
                .setNegativeButton("Cancel", (shown, which) -> close())
                .setOnCancelListener(shown -> close())
                .show();
        open = true;
    }

    private void tap(int digit) {
        if (!open) return;
        if (digit != asked[tapped]) {
            close();
            return;
        }
        tapped++;
        if (tapped < DIGITS) return;
        close();
        passed.run();
    }

    private void close() {
        open = false;
        if (dialog != null) dialog.dismiss();
    }

    private static boolean contains(int[] values, int count, int value) {
        for (int i = 0; i < count; i++)
            if (values[i] == value) return true;
        return false;
    }
}
